// View > Skins: "&Disable Skin", "&Select Skins...", a separator, then one radio item per
// skin; the mark sits on the current skin, or on "&Disable Skin" when there is none.
#include "custom/skins/FrameSkinManager_win.h"

#include "framework/core/Translation.h"

namespace tw {
namespace {

// Matched both as written and through Translate, so the popup is found in any language.
const char kPopupText[] = "Sk&ins";

// Adds the radio-check style and sets or clears only the check bit, keeping the item's other state
// flags. An id that is not in the popup leaves the menu as it was.
void SetRadio(HMENU popup, UINT id, bool checked)
{
    MENUITEMINFOA item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_FTYPE | MIIM_STATE;
    if (!::GetMenuItemInfoA(popup, id, FALSE, &item))
        return;
    item.fType |= MFT_RADIOCHECK;
    item.fState = checked ? (item.fState | MFS_CHECKED) : (item.fState & ~MFS_CHECKED);
    ::SetMenuItemInfoA(popup, id, FALSE, &item);
}

bool HoldsCommand(HMENU popup, UINT id)
{
    MENUITEMINFOA item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_ID;
    return ::GetMenuItemInfoA(popup, id, FALSE, &item) != FALSE;
}

} // namespace

HMENU CFrameSkinManager::FindMenu(HMENU menuBar)
{
    // The popup titled "Sk&ins" (in any language), or the one that already holds the
    // skin commands; it sits in one of the menu bar's popups.
    TStdStr translated = Translate(kPopupText);
    int bars = menuBar ? ::GetMenuItemCount(menuBar) : 0;
    for (int i = 0; i < bars; ++i) {
        HMENU top = ::GetSubMenu(menuBar, i);
        int count = top ? ::GetMenuItemCount(top) : 0;
        for (int j = 0; j < count; ++j) {
            HMENU popup = ::GetSubMenu(top, j);
            if (!popup)
                continue;
            // A title longer than 63 characters is truncated and then fails the text comparison,
            // though the command check can still match.
            char text[64] = {};
            ::GetMenuStringA(top, j, text, sizeof(text), MF_BYPOSITION);
            if (TStdStr(text) == kPopupText || TStdStr(text) == translated || HoldsCommand(popup, kSelectCommand))
                return popup;
        }
    }
    return nullptr;
}

void CFrameSkinManager::BuildMenu(HMENU popup)
{
    // A popup with more than one item counts as already built, so calling this again adds no
    // duplicate items.
    if (!popup || ::GetMenuItemCount(popup) > 1)
        return;
    menu_ = popup;
    ::InsertMenuA(popup, 0, MF_BYPOSITION | MF_STRING, kDisableCommand, Translate("&Disable Skin").c_str());
    ::InsertMenuA(popup, 1, MF_BYPOSITION | MF_STRING, kSelectCommand, Translate("&Select Skins...").c_str());
    // The number of ids reserved for skins; skins past it get no item and cannot be chosen from
    // the menu.
    UINT last = kLastCommand - kFirstSkinCommand + 1;
    for (size_t i = 0; i < skins_.size() && i < last; ++i)
        ::AppendMenuA(popup, MF_STRING, kFirstSkinCommand + i, skins_[i].c_str());
    // A negative index means no skin is loaded, which puts the mark on "&Disable Skin".
    int current = CurrentIndex();
    SetRadio(popup, kDisableCommand, current < 0);
    for (size_t i = 0; i < skins_.size() && i < last; ++i)
        SetRadio(popup, kFirstSkinCommand + i, static_cast<int>(i) == current);
}

void CFrameSkinManager::OnMenuCommand(UINT id, HWND frame)
{
    // menu_ may have been destroyed since BuildMenu ran, so a handle IsMenu rejects is not
    // touched.
    HMENU popup = menu_ && ::IsMenu(menu_) ? menu_ : nullptr;
    // The first test keeps the unsigned subtraction from wrapping for ids below the skin range.
    bool isSkin = id >= kFirstSkinCommand && id - kFirstSkinCommand < skins_.size();
    // Any other command is ignored, leaving both the marks and the skin unchanged.
    if (id != kDisableCommand && !isSkin)
        return;
    if (popup) {
        SetRadio(popup, kDisableCommand, id == kDisableCommand);
        for (size_t i = 0; i < skins_.size(); ++i)
            SetRadio(popup, kFirstSkinCommand + i, kFirstSkinCommand + i == id);
    }
    if (isSkin) {
        const TStdStr& name = skins_[id - kFirstSkinCommand];
        // The comparison ignores case, so choosing the skin already shown does not load it again.
        if (::lstrcmpiA(name.c_str(), skinName_.value.c_str()) != 0)
            Load(name, frame, false);
    } else if (!skinName_.value.empty()) {
        Load(TStdStr(), frame, false);
    }
}

} // namespace tw
