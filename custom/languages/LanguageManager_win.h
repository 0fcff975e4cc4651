// The interface languages on Windows: the process-wide manager (installed as the program's
// translator, its flags registered as image list 3) and the walks that replace the texts
// of a menu tree or a window tree.
#pragma once

#include <windows.h>

#include "custom/languages/LanguageManager.h"
#include "framework/win/WindowTexts.h"

namespace tw {

// The language folders: language\ beside the program, and the user's own (%APPDATA%),
// searched first, where updated files go when the program's folder is read-only.
TStdStr ProgramLanguageFolder();
TStdStr UserLanguageFolder();

// Makes a language current and stores the choice; false when it already was.
bool SwitchLanguage(int index);
// Stores the current language under Config\Language.
void SaveLanguageChoice();

// Both do nothing while the texts on screen are those of the current language.
void TranslateMenu(HMENU menu);
void TranslateWindow(HWND window);

}  // namespace tw
