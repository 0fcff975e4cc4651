// A combo box whose drop-down list is a most-recent-first history kept in the registry:
// one REG_DWORD value of data 1 per entry, named by the entry's text, in a subkey of a
// parent key the object holds open for its whole life.
#pragma once

#include <windows.h>

#include "framework/core/StdStr.h"
#include "framework/win/Handles.h"

namespace tw {

class CHistoryComboBox {
public:
    static constexpr int kMaxEntries = 20;

    // Opens (or creates) HKEY_CURRENT_USER\parentKeyPath; the history lives in its subkey
    // historyName. A key that cannot be opened gives an empty history that is never saved.
    CHistoryComboBox(const TStdStr& parentKeyPath, const TStdStr& historyName);
    CHistoryComboBox(const CHistoryComboBox&) = delete;
    CHistoryComboBox& operator=(const CHistoryComboBox&) = delete;

    void Attach(HWND combo) { combo_ = combo; }
    HWND Hwnd() const { return combo_; }

    // Fills the list from the registry in its enumeration order; a value that is not a
    // 32-bit number ends the loading there.
    void LoadHistory();
    // Puts text at the top (an entry equal to it in any letter case moves there, else the
    // oldest goes when the list is full), optionally saves, and selects it.
    void AddToHistory(const TStdStr& text, bool save);
    // Replaces the registry copy by the list, newest first.
    void SaveHistory();

private:
    int Count() const;

    HWND combo_ = nullptr;
    CRegKey parent_;
    TStdStr historyName_;
};

}  // namespace tw
