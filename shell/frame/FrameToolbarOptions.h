// The extra panel of the toolbar's customise dialog (dialog 414): the text option and the
// icon option, applied to the toolbar as soon as the user picks one.
#pragma once

#include <functional>

#include "framework/win/DialogImpl.h"
#include "shell/frame/FrameToolbarTable.h"

namespace tw {

class CToolbarOptionsPanel : public CDialogImpl {
public:
    using ApplyStyle = std::function<void(const frame::ToolbarStyle&)>;

    CToolbarOptionsPanel(const frame::ToolbarStyle& current, ApplyStyle apply);

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    frame::ToolbarStyle style_;
    ApplyStyle apply_;
};

}  // namespace tw
