/*
 * Loads a menu resource from the executable, translates the item texts of its first submenu and
 * shows that submenu. It is shown either through a tracker installed with SetContextMenuTracker or
 * through TrackPopupMenu, which returns the chosen command.
 */
#include "icon_engine/win/ContextMenu_win.h"

#include <utility>

#include "framework/core/Translation.h"
#include "framework/win/Handles.h"

namespace tw {

namespace {

ContextMenuTracker& Tracker()
{
    static ContextMenuTracker tracker;
    return tracker;
}

void TranslateItems(HMENU popup)
{
    const int count = ::GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        // Text longer than the 260-character buffer is read cut short; separators and owner-drawn
        // items carry no text and are skipped.
        char text[260] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof(text);
        if (!::GetMenuItemInfoA(popup, i, TRUE, &info) || (info.fType & (MFT_SEPARATOR | MFT_OWNERDRAW)))
            continue;
        TStdStr translated = Translate(text);
        info.fMask = MIIM_STRING;
        info.dwTypeData = &translated[0];
        ::SetMenuItemInfoA(popup, i, TRUE, &info);
    }
}

}  // namespace

void SetContextMenuTracker(ContextMenuTracker tracker)
{
    Tracker() = std::move(tracker);
}

UINT TrackContextMenu(UINT menuId, HWND window, POINT screen)
{
    CMenuHandle menu(::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(menuId)));
    HMENU popup = menu ? ::GetSubMenu(menu.Get(), 0) : nullptr;
    if (!popup)
        return 0;
    TranslateItems(popup);
    // The top-level window owns the menu; TrackPopupMenu returns 0 when the menu is dismissed
    // without a choice, and this function also returns 0 when no menu loads.
    HWND owner = ::GetAncestor(window, GA_ROOT);
    if (Tracker())
        return Tracker()(popup, owner, screen);
    return static_cast<UINT>(::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                              screen.x, screen.y, 0, owner ? owner : window, nullptr));
}

}  // namespace tw
