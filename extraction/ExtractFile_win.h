// Extraction from one named file: the Open dialog that asks for it and the one road every
// single-file source takes into the icon view (the dialog, the recent files, the explorer
// pane, the command line).
#pragma once

#include <windows.h>

#include "extraction/IconView_win.h"
#include "framework/core/StdStr.h"
#include "framework/win/StatusBar.h"

namespace tw {

// The Open dialog's filters as the dialog takes them: pairs of display text and pattern,
// each ended by a zero, the list ended by a second zero. Display texts are translated.
TStdStr ExtractDialogFilter();

// Asks for the file to extract from; false when the user cancels.
bool AskFileToExtract(HWND owner, TStdStr& path);

// Replaces the view's contents with the icon groups of path, every colour class accepted,
// and selects the first item. True when the file has at least one icon group (even when
// none of them could be listed); false, with the view and the status bar as they were,
// when it has none or the view has no window.
bool ExtractFile(CIconView& view, CStatusBar* statusBar, const TStdStr& path);

}  // namespace tw
