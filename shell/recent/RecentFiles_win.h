// The recent-files list on a real popup menu and the registry of the current user. The
// main frame owns one, attaches the "Recent Files" popup, loads it while the window is
// created, saves it while the window is destroyed and routes 57616-57631 to OnCommand.
#pragma once

#include "shell/recent/RecentFileList.h"

#include <windows.h>

namespace tw {

// The registry key HKEY_CURRENT_USER\<keyPath>\Recent Document List.
class RegistryRecentFilesStorage : public RecentFilesStorage {
public:
    explicit RegistryRecentFilesStorage(TStdStr keyPath, HKEY hive = HKEY_CURRENT_USER);
    ~RegistryRecentFilesStorage() override;

    bool Open(bool create) override;
    bool ReadDword(const char* name, std::uint32_t& value) override;
    bool ReadString(const char* name, std::size_t maxBytes, TStdStr& value) override;
    bool WriteDword(const char* name, std::uint32_t value) override;
    bool WriteString(const char* name, const TStdStr& value) override;
    bool DeleteValue(const char* name) override;

private:
    TStdStr keyPath_;
    HKEY hive_;
    HKEY key_ = nullptr;
};

// A popup menu handle seen through RecentFilesMenu; the menu is not owned.
class Win32RecentFilesMenu : public RecentFilesMenu {
public:
    explicit Win32RecentFilesMenu(HMENU menu) : menu_(menu) {}

    int ItemCount() const override;
    std::uint32_t ItemId(int position) const override;
    void DeleteById(std::uint32_t id) override;
    void DeleteAt(int position) override;
    void InsertAt(int position, std::uint32_t id, const TStdStr& text, bool grayed) override;
    bool TextOf(std::uint32_t id, TStdStr& text) const override;

private:
    HMENU menu_;
};

// Paths equal without regard to case by the rules of a locale and its code page
// (CompareStringA with NORM_IGNORECASE, as lstrcmpiA does for the user's locale).
PathEquality LocaleCaseEquality(LCID locale = LOCALE_USER_DEFAULT);

class CRecentFiles {
public:
    CRecentFiles();

    // The popup that holds item 57616; its text becomes the placeholder. Null detaches.
    void AttachMenu(HMENU popup);
    HMENU Menu() const { return menu_; }

    void SetMaxEntries(int maxEntries) { list_.SetMaxEntries(maxEntries); }

    // keyPath is below HKEY_CURRENT_USER, normally CRecentFileList::kKeyPath.
    bool Load(const char* keyPath = CRecentFileList::kKeyPath);
    bool Save(const char* keyPath = CRecentFileList::kKeyPath) const;
    void Add(const TStdStr& path);
    // extract runs the same extraction as a file chosen in the Open dialog. An id without
    // an entry sounds the error beep.
    void OnCommand(UINT id, const std::function<bool(const TStdStr&)>& extract);
    void UpdateMenu();

    const CRecentFileList& List() const { return list_; }
    CRecentFileList& List() { return list_; }

private:
    CRecentFileList list_;
    HMENU menu_ = nullptr;
};

}  // namespace tw
