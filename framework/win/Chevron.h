// The chevron of a rebar band that is too narrow for its toolbar: a popup of the buttons
// that the band cuts off, so that a narrow window still reaches every command.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/win/Handles.h"

namespace tw {

// The commands of the toolbar's buttons that do not lie wholly within visibleWidth pixels
// of its left edge, in their order, named by their tooltips (or the buttons' own texts).
// Separators are left out; a null menu when nothing is cut off.
CMenuHandle HiddenButtonsMenu(HWND toolbar, int visibleWidth);

// Answers RBN_CHEVRONPUSHED: shows the menu of the band's hidden buttons under the chevron
// and returns the chosen command (0 when none was chosen).
UINT TrackChevronMenu(const NMREBARCHEVRON& chevron, HWND owner);

}  // namespace tw
