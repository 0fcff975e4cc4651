/*
 * Builds and shows a popup of the toolbar buttons that a rebar band cuts off. TrackChevronMenu
 * finds the band's child window and its client width. HiddenButtonsMenu then appends every button
 * that reaches past that width. The popup is tracked below the chevron with TPM_RETURNCMD, so the
 * chosen command is returned instead of being sent to the owner.
 */
#include "framework/win/Chevron.h"

#include "framework/win/StringResources.h"

namespace tw {
namespace {

TStdStr ButtonName(HWND toolbar, int command)
{
    // The command's tooltip text is used first; the button's own text is asked for only when it
    // comes back empty.
    TStdStr name = CommandTooltip(static_cast<UINT>(command));
    if (!name.empty())
        return name;
    // The zeroed buffer gives an empty name when the button has no text or the request fails.
    char text[128] = {};
    ::SendMessageA(toolbar, TB_GETBUTTONTEXTA, command, reinterpret_cast<LPARAM>(text));
    return text;
}

}  // namespace

CMenuHandle HiddenButtonsMenu(HWND toolbar, int visibleWidth)
{
    CMenuHandle menu;
    int count = static_cast<int>(::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        RECT rect = {};
        if (!::SendMessageA(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)) ||
            (button.fsStyle & BTNS_SEP) || (button.fsState & TBSTATE_HIDDEN) ||
            !::SendMessageA(toolbar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rect)) || rect.right <= visibleWidth)
            continue;
        // The menu is created at the first cut-off button, so a toolbar that fits returns a null
        // handle.
        if (!menu)
            menu.Reset(::CreatePopupMenu());
        UINT flags = MF_STRING | ((button.fsState & TBSTATE_ENABLED) ? 0 : MF_GRAYED) |
                     ((button.fsState & TBSTATE_CHECKED) ? MF_CHECKED : 0);
        ::AppendMenuA(menu.Get(), flags, static_cast<UINT_PTR>(button.idCommand),
                      ButtonName(toolbar, button.idCommand).c_str());
    }
    return menu;
}

UINT TrackChevronMenu(const NMREBARCHEVRON& chevron, HWND owner)
{
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILD;
    if (!::SendMessageA(chevron.hdr.hwndFrom, RB_GETBANDINFOA, chevron.uBand, reinterpret_cast<LPARAM>(&band)) ||
        !band.hwndChild)
        return 0;
    RECT visible = {};
    ::GetClientRect(band.hwndChild, &visible);
    CMenuHandle menu = HiddenButtonsMenu(band.hwndChild, visible.right);
    if (!menu)
        return 0;
    RECT at = chevron.rc;
    ::MapWindowPoints(chevron.hdr.hwndFrom, nullptr, reinterpret_cast<POINT*>(&at), 2);
    TPMPARAMS params = {};
    params.cbSize = sizeof(params);
    params.rcExclude = at;
    return static_cast<UINT>(::TrackPopupMenuEx(menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL | TPM_RETURNCMD,
                                                at.left, at.bottom, owner, &params));
}

}  // namespace tw
