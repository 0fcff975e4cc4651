// The Select Skins page (dialog 250) of the Options dialog: "&Disable Skin", the list of
// skins with the selected one's comments, e-mail and web links, and "Set as Default",
// which chooses as View > Skins does. OK of the Options dialog and a double-click on a
// skin choose the same way. The Options dialog hosts it as one of its pages.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <memory>

#include "custom/options/DialogControls_win.h"
#include "custom/skins/FrameSkinManager_win.h"
#include "custom/options/OptionsDialog_win.h"

namespace tw {

class CSelectSkinsPage : public COptionsPage {
public:
    static constexpr UINT kDialogId = 250;
    static constexpr const char* kTitle = "Select Skins";

    CSelectSkinsPage(CFrameSkinManager& manager, HWND frame);
    ~CSelectSkinsPage() override;

    // The choice shown on the page, when it differs from the skin in force.
    void Apply() override;

private:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnMessage(CMessage& m) override;

    int SelectedRow() const;
    bool Disabled() const;
    bool Differs() const;
    void ShowManifest();
    void UpdateApply();
    void OnApply();
    void OpenLink(const NMHDR& header);

    CFrameSkinManager& manager_;
    HWND frame_;
    std::unique_ptr<CDialogDecor> decor_;
    TStdStr email_;
    TStdStr link_;
};

} // namespace tw
