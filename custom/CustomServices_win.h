// The customisation services in the main frame: the interface languages and the Options
// dialog with its commands (Tools > Options..., Select Language..., Select Skins...).
// Made once the frame exists; it lives as long as the frame.
#pragma once

#include <windows.h>

#include "custom/languages/LanguageLink.h"
#include "custom/languages/LanguageMenu_win.h"
#include "custom/options/OptionsDialog_win.h"

namespace tw {

class CMainFrame;

class CCustomServices : private ILanguageLink {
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
    // What the update check needs of the languages: it replaces language files.
    TStdStr CurrentLanguage() const override;
    TStdStr ProgramLanguageFolder() const override;
    TStdStr UserLanguageFolder() const override;
    void ReloadCurrentLanguage() override;

    CMainFrame& frame_;
    CLanguageMenu languageMenu_;
};

}  // namespace tw
