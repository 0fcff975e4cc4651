// The crash report viewer's window: the report in a read-only, fixed-pitch view, and the
// buttons Copy, Save As..., Send to support, Open folder and Close.
#pragma once

#include <string>

#include "framework/win/DialogImpl.h"
#include "framework/win/Handles.h"

namespace tw {

class CFaultpostDialog : public CDialogImpl {
public:
    // reportPath names the file; text is what the view shows (already made showable).
    CFaultpostDialog(std::string reportPath, std::string text);

private:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnMessage(CMessage& m) override;

    void Layout();
    void CopyReport();
    void SaveReport();
    void OpenFolder();

    std::string reportPath_;
    std::string text_;
    CGdiObject font_;
    SIZE minimum_ = {};
};

}  // namespace tw
