// The Select Skins page (dialog 250) of the Options dialog: "&Disable Skin", the list of
// skins with the selected one's comments, e-mail and web links, and "Set as Default",
// which chooses as View > Skins does. The Options dialog hosts it as one of its pages.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "custom/skins/FrameSkinManager_win.h"
#include "custom/options/OptionsDialog_win.h"

namespace tw {

class CSelectSkinsPage : public COptionsPage {
public:
    static constexpr UINT kDialogId = 250;
    static constexpr const char* kTitle = "Select Skins";

    CSelectSkinsPage(CFrameSkinManager& manager, HWND frame);
    ~CSelectSkinsPage() override;

private:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnMessage(CMessage& m) override;

    int SelectedRow() const;
    bool Disabled() const;
    void ShowManifest();
    void UpdateApply();
    void OnApply();
    void OpenLink(const NMHDR& header);

    CFrameSkinManager& manager_;
    HWND frame_;
    HIMAGELIST pictures_ = nullptr;
    HICON applyIcon_ = nullptr;
    HWND tooltip_ = nullptr;
    TStdStr email_;
    TStdStr link_;
};

} // namespace tw
