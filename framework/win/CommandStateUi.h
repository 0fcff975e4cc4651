// Pushes the command-state table to Win32 menus and toolbars.
#pragma once

#include <windows.h>

#include "framework/core/CommandStateTable.h"

namespace tw {

// Enables and checks the items of one popup (not its submenus) that the table knows as
// menu commands.
void ApplyToMenu(const CCommandStateTable& table, HMENU popup);

// Enables and checks the buttons of a toolbar that the table knows as toolbar commands
// and that changed since the last call for this toolbar; force pushes all of them.
void ApplyToToolbar(const CCommandStateTable& table, HWND toolbar, bool force = false);

}  // namespace tw
