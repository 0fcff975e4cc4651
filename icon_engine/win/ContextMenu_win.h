// Context menus of the icon panes: the first popup of a menu resource of the program, its
// texts in the interface language, tracked for the chosen command rather than sent.
#pragma once

#include <windows.h>

#include <functional>

namespace tw {

// Shows the popup at a screen point with the window's top-level window as owner (which thus
// keeps its command states up to date) and returns the chosen command, 0 when dismissed or
// when the resource is missing.
UINT TrackContextMenu(UINT menuId, HWND window, POINT screen);

// Tests answer in place of the user: the tracker sees the translated popup and returns the
// command. An empty function restores the real tracking.
using ContextMenuTracker = std::function<UINT(HMENU popup, HWND owner, POINT screen)>;
void SetContextMenuTracker(ContextMenuTracker tracker);

}  // namespace tw
