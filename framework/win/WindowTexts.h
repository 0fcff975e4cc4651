// The walks that put a window's or a menu's texts through the current translator: used on
// every dialog as it opens and on the windows that stay open when the language changes.
// A text that the translator leaves as it is is not written back.
#pragma once

#include <windows.h>

#include "framework/core/Translation.h"

namespace tw {

// The halves of a menu text at its first tab, each translated ("&Open...\tCtrl+O").
TStdStr TranslateMenuText(const TStdStr& text);

// Every item of the menu and of its submenus.
void TranslateMenuTexts(HMENU menu);

// The window, its descendants and the menu of a top-level window: captions, toolbar
// buttons, rebar bands, tabs and list view columns. Edits and combo boxes hold the user's
// data and keep it; so does a window of class keepClass (null: none), whose own text is
// not the program's (a main window titled after its document).
void TranslateWindowTexts(HWND window, const char* keepClass = nullptr);

}  // namespace tw
