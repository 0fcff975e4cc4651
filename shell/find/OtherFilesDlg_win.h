// "Other Files Holding It": the files that hold the same icon as the distinct row selected,
// each once. Locate shows the chosen file in the explorer tree (and closes the list); Copy
// File Path puts its path on the clipboard.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "framework/core/StdStr.h"
#include "framework/win/DialogImpl.h"

namespace tw {

class COtherFilesDlg : public CDialogImpl {
public:
    using Locator = std::function<void(const TStdStr& path)>;
    COtherFilesDlg(std::vector<TStdStr> files, Locator locate);

    // The file chosen in the list, empty without a choice.
    TStdStr Chosen() const;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    std::vector<TStdStr> files_;
    Locator locate_;
};

}  // namespace tw
