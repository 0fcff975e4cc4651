/*
 * Copies the enabled and checked flags of a CCommandStateTable onto Win32 controls. ApplyToMenu
 * walks one popup's items by position and looks each id up in the table, while ApplyToToolbar
 * walks the table and asks the toolbar for each command.
 */
#include "framework/win/CommandStateUi.h"

#include <commctrl.h>

namespace tw {

void ApplyToMenu(const CCommandStateTable& table, HMENU popup)
{
    int count = ::GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        UINT id = ::GetMenuItemID(popup, i);
        // Zero marks a separator and -1 an item that opens a submenu; neither has a command state.
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        const CommandState* state = table.Find(id);
        if (!state || !(state->ui & kUiMenu))
            continue;
        ::EnableMenuItem(popup, i, MF_BYPOSITION | (state->enabled ? MF_ENABLED : MF_GRAYED));
        ::CheckMenuItem(popup, i, MF_BYPOSITION | (state->checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

void ApplyToToolbar(const CCommandStateTable& table, HWND toolbar, bool force)
{
    if (!toolbar)
        return;
    for (const auto& entry : table.States()) {
        const CommandState& state = entry.second;
        // Without force, only entries whose toolbarDirty flag is set are pushed.
        if (!(state.ui & kUiToolbar) || (!force && !state.toolbarDirty))
            continue;
        WPARAM id = entry.first;
        // TB_COMMANDTOINDEX answers -1 when the toolbar has no button with this id, so commands
        // that belong to other toolbars are skipped.
        if (::SendMessageA(toolbar, TB_COMMANDTOINDEX, id, 0) < 0)
            continue;
        ::SendMessageA(toolbar, TB_ENABLEBUTTON, id, MAKELPARAM(state.enabled ? TRUE : FALSE, 0));
        ::SendMessageA(toolbar, TB_CHECKBUTTON, id, MAKELPARAM(state.checked ? TRUE : FALSE, 0));
    }
}

}  // namespace tw
