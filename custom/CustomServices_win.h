// The customisation services in the main frame: the interface languages and the Options
// dialog with its commands (Tools > Options..., Select Language..., Select Skins...).
// Made once the frame exists; it lives as long as the frame.
#pragma once

#include <windows.h>

#include "custom/LanguageMenu_win.h"
#include "custom/OptionsDialog_win.h"

namespace tw {

class CMainFrame;

class CCustomServices {
public:
    explicit CCustomServices(CMainFrame& frame);
    // Stores the language shown, as the frame goes.
    ~CCustomServices();
    CCustomServices(const CCustomServices&) = delete;
    CCustomServices& operator=(const CCustomServices&) = delete;

    // Builds the run-time menus and shows the frame in the chosen language.
    void Start();
    // The Options dialog at a page (a dialog number, or COptionsDialog::kLastPage).
    void OpenOptions(int page);

    CLanguageMenu& LanguageMenu() { return languageMenu_; }

private:
    CMainFrame& frame_;
    CLanguageMenu languageMenu_;
};

}  // namespace tw
