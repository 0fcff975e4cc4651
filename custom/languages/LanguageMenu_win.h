// The interface languages in the main frame: View > Interface Language (built once, at
// start), its commands 35500 + i, their status prompts, and bringing the frame and every
// open window of the program to the language just chosen.
#pragma once

#include <windows.h>

#include "framework/win/WindowImpl.h"

namespace tw {

class CMainFrame;

class CLanguageMenu : private IMessageHandler {
public:
    explicit CLanguageMenu(CMainFrame& frame);
    ~CLanguageMenu();
    CLanguageMenu(const CLanguageMenu&) = delete;
    CLanguageMenu& operator=(const CLanguageMenu&) = delete;

    // Fills the submenu and shows the frame in the current language.
    void Start();
    // Makes language index current as its menu item does; false when it already was.
    bool Select(int index);
    // Reads the current language's file again (it was replaced on disk) and shows it.
    void ReloadCurrent();

    // The submenu of View > Interface Language, or null.
    HMENU Submenu() const { return submenu_; }

private:
    bool ProcessMessage(CMessage& m) override;
    void BuildSubmenu();
    void ApplyToFrame();
    // The frame and every open window of the program in the language just made current.
    void ApplyEverywhere();

    CMainFrame& frame_;
    HMENU submenu_ = nullptr;
};

}  // namespace tw
