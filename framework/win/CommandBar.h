// The menu bar drawn as a flat toolbar, one button per popup of the menu it shows, with
// pictures beside the menu items. Popups are tracked with the frame as their owner, so
// WM_INITMENUPOPUP, WM_MENUSELECT and WM_COMMAND reach the frame as from an ordinary menu
// bar; the frame hands WM_INITMENUPOPUP, WM_MEASUREITEM, WM_DRAWITEM, WM_SYSCOMMAND and
// WM_UNINITMENUPOPUP to ProcessFrameMessage() first, which draws the pictures and opens
// popups from the keyboard. Pictures come from the image registry (ImageForCommand).
#pragma once

#include <windows.h>

#include "framework/core/StdStr.h"
#include "framework/win/Handles.h"
#include "framework/win/SubclassedControl_win.h"
#include "framework/win/WindowImpl.h"

namespace tw {

class CCommandBar : public CSubclassedControl {
public:
    CCommandBar();

    // Creates the bar as a child of the frame; the frame receives its notifications.
    HWND Create(HWND frame);

    // Shows the menu (the bar owns it from now on) and rebuilds the buttons.
    void AttachMenu(CMenuHandle menu);
    HMENU Menu() const { return menu_.Get(); }
    // Rebuilds the buttons after the menu's top-level texts changed (a new language).
    void UpdateButtons();
    SIZE IdealSize() const;

    // A picture tiled behind the buttons (not owned; null: the bar's own background).
    void SetBackground(HBITMAP picture);

    // Opens popup index as if clicked; selectFirst highlights its first item (keyboard).
    void OpenPopup(int index, bool selectFirst);
    // The popup whose mnemonic is c, or -1.
    int FindMnemonic(char c) const;
    bool IsTracking() const { return tracking_; }

    // See the header comment; returns true when the message was handled.
    bool ProcessFrameMessage(CMessage& m);
    // The keyboard's way into the menus, for every message queued to the frame or one of
    // its children: Alt with a popup's mnemonic, F10, and Alt pressed and released alone.
    // True when the message was consumed.
    bool PreTranslateMessage(const MSG& msg);

protected:
    // Clicks on the buttons, and the popups asked for from the keyboard (WM_APP).
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    static LRESULT CALLBACK MenuHookProc(int code, WPARAM wParam, LPARAM lParam);
    bool OnMenuHook(const MSG& msg);
    void DecoratePopup(HMENU popup);
    bool OnMeasureItem(MEASUREITEMSTRUCT& item);
    bool OnDrawItem(const DRAWITEMSTRUCT& item);
    int PopupCount() const;

    HWND frame_ = nullptr;
    CMenuHandle menu_;
    bool tracking_ = false;
    int current_ = -1;
    int next_ = -1;
    int depth_ = 0;
    bool selectionHasPopup_ = false;
    bool altAlone_ = false;
    HHOOK hook_ = nullptr;
    CGdiObject background_;  // a pattern brush of the picture
};

}  // namespace tw
