// The preferences several subsystems share. Loaded once when first used, changed in memory by
// their owners, written back when the process ends normally (a crash keeps the old ones).
#pragma once

#include "shell/settings/SettingsStore.h"

#include <cstdint>

namespace tw {

class AppSettings {
public:
    static constexpr std::uint32_t kStatusBarShown = 0x1000;   // base view flags
    static constexpr std::uint32_t kToolbarsLocked = 0x10000;  // base view flags
    static constexpr std::uint32_t kNoUpdateCheck = 0x2;       // system flags

    static constexpr std::uint32_t kBaseViewFlagsDefault = kStatusBarShown;
    static constexpr std::uint32_t kLastOptionIdDefault = 0xFFFFFFFF;
    static constexpr std::uint32_t kSysFlagsDefault = 0;
    static constexpr std::int32_t kFolderPaneDefault = 240;
    static constexpr std::int32_t kMainPaneDefault = 320;
    static constexpr const char* kStartPathDefault = "c:\\";

    // The single instance, created (and loaded from the installed store) on first use.
    static AppSettings& Instance();
    // Writes the instance back and destroys it now, for a shut-down that wants a fixed
    // order; otherwise that happens at process exit. Harmless when there is none.
    static void Shutdown();

    // Loads from the installed store (defaults without one); the destructor writes back
    // to whatever store is installed then, and swallows every failure. Preferences that
    // were never loaded from a store are never written: defaults must not overwrite the
    // user's settings because the record was made before start-up installed the store.
    AppSettings();
    ~AppSettings();
    AppSettings(const AppSettings&) = delete;
    AppSettings& operator=(const AppSettings&) = delete;

    void Load(SettingsStore* store);
    void Save(SettingsStore* store) const;

    IntSetting baseViewFlags;
    IntSetting lastOptionId;
    std::uint32_t sysFlags = kSysFlagsDefault;
    std::int32_t folderPane = kFolderPaneDefault;
    std::int32_t mainPane = kMainPaneDefault;
    TStdStr startPath = kStartPathDefault;

private:
    bool loaded_ = false;
};

}  // namespace tw
