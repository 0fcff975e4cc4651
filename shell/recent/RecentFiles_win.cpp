/*
 * Implements the list's storage over a registry key and its menu over a Win32 popup handle, and
 * joins them to a CRecentFileList in CRecentFiles. Each Load or Save builds a fresh storage, opens
 * the key through Open and closes it in the destructor; every read or write fails while no key is
 * open. Each Load, each Add and each OnCommand whose id names an entry refreshes the attached menu
 * afterwards; with no menu attached only the list changes. Paths compare by the user's locale,
 * installed in the constructor.
 */
#include "shell/recent/RecentFiles_win.h"

namespace tw {

RegistryRecentFilesStorage::RegistryRecentFilesStorage(TStdStr keyPath, HKEY hive)
    : keyPath_(std::move(keyPath)), hive_(hive)
{
}

RegistryRecentFilesStorage::~RegistryRecentFilesStorage()
{
    if (key_)
        RegCloseKey(key_);
}

bool RegistryRecentFilesStorage::Open(bool create)
{
    // Closing the earlier handle first keeps repeated Open calls from leaking keys.
    if (key_) {
        RegCloseKey(key_);
        key_ = nullptr;
    }
    const REGSAM access = KEY_READ | KEY_WRITE;
    HKEY parent = nullptr;
    // Two steps: the product key below the hive, then the list's subkey below that; with create
    // false a missing key at either step makes Open fail.
    LONG rc = create ? RegCreateKeyExA(hive_, keyPath_.c_str(), 0, nullptr, 0, access, nullptr, &parent, nullptr)
                     : RegOpenKeyExA(hive_, keyPath_.c_str(), 0, access, &parent);
    if (rc != ERROR_SUCCESS)
        return false;
    rc = create ? RegCreateKeyExA(parent, CRecentFileList::kSubkey, 0, nullptr, 0, access, nullptr, &key_, nullptr)
                : RegOpenKeyExA(parent, CRecentFileList::kSubkey, 0, access, &key_);
    // The parent serves only to reach the subkey, so it is closed whatever the outcome.
    RegCloseKey(parent);
    if (rc != ERROR_SUCCESS)
        key_ = nullptr;
    return key_ != nullptr;
}

bool RegistryRecentFilesStorage::ReadDword(const char* name, std::uint32_t& value)
{
    // The bytes are put together little-endian whatever type the value has; a value over four
    // bytes makes the query fail, and a shorter one leaves its high bytes zero.
    BYTE bytes[4] = {};
    DWORD size = sizeof(bytes);
    if (!key_ || RegQueryValueExA(key_, name, nullptr, nullptr, bytes, &size) != ERROR_SUCCESS)
        return false;
    value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
            static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return true;
}

bool RegistryRecentFilesStorage::ReadString(const char* name, std::size_t maxBytes, TStdStr& value)
{
    if (!key_ || maxBytes == 0)
        return false;
    // A value longer than maxBytes makes the query fail rather than truncate, which is the
    // interface's rule.
    TStdStr buffer(maxBytes, '\0');
    DWORD size = static_cast<DWORD>(maxBytes);
    if (RegQueryValueExA(key_, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&buffer[0]), &size) != ERROR_SUCCESS)
        return false;
    buffer.resize(std::min<std::size_t>(size, maxBytes));
    // The reported size counts a stored NUL; for example "C:\a.ico" with its NUL reports 9, and
    // cutting at the first NUL leaves the 8 characters.
    value = buffer.substr(0, buffer.find('\0'));
    return true;
}

bool RegistryRecentFilesStorage::WriteDword(const char* name, std::uint32_t value)
{
    const DWORD dword = value;
    return key_ && RegSetValueExA(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dword), sizeof(dword)) ==
                       ERROR_SUCCESS;
}

bool RegistryRecentFilesStorage::WriteString(const char* name, const TStdStr& value)
{
    // size + 1 stores the terminating NUL with the text.
    return key_ && RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                  static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

bool RegistryRecentFilesStorage::DeleteValue(const char* name)
{
    return key_ && RegDeleteValueA(key_, name) == ERROR_SUCCESS;
}

int Win32RecentFilesMenu::ItemCount() const
{
    return GetMenuItemCount(menu_);
}

std::uint32_t Win32RecentFilesMenu::ItemId(int position) const
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_SUBMENU;
    // Popups and unreadable positions both report 0xFFFFFFFF, so UpdateMenu never takes a submenu
    // for the first entry.
    if (!GetMenuItemInfoA(menu_, static_cast<UINT>(position), TRUE, &info) || info.hSubMenu)
        return 0xFFFFFFFF;
    return info.wID;
}

void Win32RecentFilesMenu::DeleteById(std::uint32_t id)
{
    DeleteMenu(menu_, id, MF_BYCOMMAND);
}

void Win32RecentFilesMenu::DeleteAt(int position)
{
    DeleteMenu(menu_, static_cast<UINT>(position), MF_BYPOSITION);
}

void Win32RecentFilesMenu::InsertAt(int position, std::uint32_t id, const TStdStr& text, bool grayed)
{
    InsertMenuA(menu_, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING, id, text.c_str());
    // Greying goes by id after the insert; UpdateMenu asks for it only for the placeholder.
    if (grayed)
        EnableMenuItem(menu_, id, MF_BYCOMMAND | MF_GRAYED);
}

bool Win32RecentFilesMenu::TextOf(std::uint32_t id, TStdStr& text) const
{
    // 260 bytes matches kMaxPath; GetMenuStringA cuts longer texts to fit.
    char buffer[260] = {};
    // An item with empty text also returns 0, so it counts as missing and the list keeps
    // "(empty)".
    if (GetMenuStringA(menu_, id, buffer, sizeof(buffer), MF_BYCOMMAND) <= 0)
        return false;
    text = buffer;
    return true;
}

PathEquality LocaleCaseEquality(LCID locale)
{
    return [locale](const TStdStr& a, const TStdStr& b) {
        // Byte for byte equal is equal; otherwise the locale decides, character by character,
        // so that a trail byte is never taken for a letter of its own.
        return a == b || ::CompareStringA(locale, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                          static_cast<int>(b.size())) == CSTR_EQUAL;
    };
}

CRecentFiles::CRecentFiles()
{
    list_.SetPathEquality(LocaleCaseEquality());
}

void CRecentFiles::AttachMenu(HMENU popup)
{
    menu_ = popup;
    // The placeholder is read once, here, from the menu's text as it stands before any
    // translation.
    if (menu_)
        list_.CapturePlaceholder(Win32RecentFilesMenu(menu_));
}

bool CRecentFiles::Load(const char* keyPath)
{
    RegistryRecentFilesStorage storage(keyPath);
    const bool loaded = list_.Load(storage);
    // Also on a first start: the placeholder is then shown greyed.
    UpdateMenu();
    return loaded;
}

bool CRecentFiles::Save(const char* keyPath) const
{
    RegistryRecentFilesStorage storage(keyPath);
    return list_.Save(storage);
}

void CRecentFiles::Add(const TStdStr& path)
{
    list_.Add(path);
    UpdateMenu();
}

void CRecentFiles::OnCommand(UINT id, const std::function<bool(const TStdStr&)>& extract)
{
    if (!list_.OnCommand(id, extract)) {
        // A failed command leaves the menu as it was.
        MessageBeep(MB_ICONHAND);
        return;
    }
    UpdateMenu();
}

void CRecentFiles::UpdateMenu()
{
    // Without an attached popup the list still changes; the menu catches up at the next update
    // after AttachMenu.
    if (!menu_)
        return;
    Win32RecentFilesMenu menu(menu_);
    list_.UpdateMenu(menu);
}

}  // namespace tw
