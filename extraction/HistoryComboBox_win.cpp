/*
 * Keeps the combo box's list and a registry subkey in step. LoadHistory fills the box from the
 * subkey's value names, AddToHistory reorders the box, and SaveHistory rewrites the subkey in box
 * order. Each method does nothing until a combo handle is attached, and loading and saving need
 * the parent key from the constructor.
 */
#include "extraction/HistoryComboBox_win.h"

#include <vector>

namespace tw {

CHistoryComboBox::CHistoryComboBox(const TStdStr& parentKeyPath, const TStdStr& historyName)
    : historyName_(historyName)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, parentKeyPath.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                          &key, nullptr) == ERROR_SUCCESS)
        parent_.Reset(key);
}

int CHistoryComboBox::Count() const
{
    const LRESULT count = combo_ ? ::SendMessageA(combo_, CB_GETCOUNT, 0, 0) : 0;
    return count > 0 ? static_cast<int>(count) : 0;
}

void CHistoryComboBox::LoadHistory()
{
    if (!combo_)
        return;
    ::SendMessageA(combo_, CB_RESETCONTENT, 0, 0);
    HKEY opened = nullptr;
    // RegCreateKeyExA creates a missing subkey, so a first run loads an empty list instead of
    // failing.
    if (!parent_ || ::RegCreateKeyExA(parent_.Get(), historyName_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                      &opened, nullptr) != ERROR_SUCCESS)
        return;
    const CRegKey history(opened);
    for (DWORD index = 0;; ++index) {
        char name[2048] = {};
        // One byte is held back and the array is zeroed, so the name stays terminated even at full
        // size.
        DWORD nameSize = sizeof(name) - 1;
        const LONG found = ::RegEnumValueA(history.Get(), index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
        // ERROR_MORE_DATA is let through; any other result, including running out of values, ends
        // the loop.
        if (found != ERROR_SUCCESS && found != ERROR_MORE_DATA)
            break;
        DWORD data = 0;
        DWORD dataSize = sizeof(data);
        // Only data that fits in four bytes is accepted; a larger value makes the query fail and
        // stops loading there.
        if (::RegQueryValueExA(history.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &dataSize) !=
            ERROR_SUCCESS)
            break;
        ::SendMessageA(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
}

void CHistoryComboBox::AddToHistory(const TStdStr& text, bool save)
{
    if (!combo_)
        return;
    const int count = Count();
    const LRESULT found = ::SendMessageA(combo_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(text.c_str()));
    // An equal entry is removed so that it is reinserted at the top. Otherwise, with 20 entries
    // already, the last and oldest one is dropped, so the list never passes kMaxEntries.
    if (found != CB_ERR)
        ::SendMessageA(combo_, CB_DELETESTRING, static_cast<WPARAM>(found), 0);
    else if (count >= kMaxEntries)
        ::SendMessageA(combo_, CB_DELETESTRING, static_cast<WPARAM>(count - 1), 0);
    ::SendMessageA(combo_, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (save)
        SaveHistory();
    ::SendMessageA(combo_, CB_SETCURSEL, 0, 0);
}

void CHistoryComboBox::SaveHistory()
{
    if (!combo_ || !parent_)
        return;
    ::RegDeleteTreeA(parent_.Get(), historyName_.c_str());
    HKEY created = nullptr;
    if (::RegCreateKeyExA(parent_.Get(), historyName_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created,
                          nullptr) != ERROR_SUCCESS)
        return;
    const CRegKey history(created);
    const DWORD one = 1;
    for (int i = 0; i < Count(); ++i) {
        const LRESULT length = ::SendMessageA(combo_, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length == CB_ERR)
            continue;
        // The length from CB_GETLBTEXTLEN excludes the terminator, hence the extra byte.
        std::vector<char> text(static_cast<std::size_t>(length) + 1);
        if (::SendMessageA(combo_, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data())) ==
            CB_ERR)
            continue;
        ::RegSetValueExA(history.Get(), text.data(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
    }
}

}  // namespace tw
