// Typed access to the program's persistent preferences. Every subsystem reads and writes its
// values through the one process-wide store; the Windows build keeps them in the registry
// (RegistrySettingsStore_win.h), tests and other builds may put any key/value store behind
// the same interface.
#pragma once

#include "framework/core/StdStr.h"

#include <cstdint>
#include <vector>

namespace tw {

class SettingsStore {
public:
    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    // Resets the process-wide accessor when this store is the installed one, so that
    // late users (AppSettings at process end) find no store instead of a dead one.
    virtual ~SettingsStore();

    // Hooks for stores that need to prepare or persist in bulk; the registry needs neither.
    virtual void Refresh() {}
    virtual void SelectProfile(const char* /*profile*/) {}

    // Called when the program closes, after its own values were written: a store that
    // found values it could not use (of the wrong type or an absurd size, read as absent)
    // replaces those the program did not write meanwhile with the defaults they were read
    // with, and removes binary ones.
    virtual void ReplaceDamagedValues() {}

    // subkey and name name a value below the product key. Reads fall back to the default,
    // also for a value of the wrong type or an absurd size; writes report success; nothing
    // throws.
    virtual TStdStr GetString(const char* subkey, const char* name, const char* defaultValue) = 0;
    // A null name deletes the whole subkey; a null text deletes the value.
    virtual bool SetString(const char* subkey, const char* name, const char* text) = 0;
    virtual std::uint32_t GetInt(const char* subkey, const char* name, std::uint32_t defaultValue) = 0;
    virtual bool SetInt(const char* subkey, const char* name, std::uint32_t value) = 0;
    // Leaves out untouched on any failure.
    virtual bool GetBinary(const char* subkey, const char* name, std::vector<std::uint8_t>& out) = 0;
    virtual bool SetBinary(const char* subkey, const char* name, const std::uint8_t* data, std::uint32_t length) = 0;
    virtual bool SetBinary(const char* subkey, const char* name, const std::vector<std::uint8_t>& data);

    // The process-wide store; null before start-up installs one and after it is destroyed.
    static SettingsStore* Instance();
    // The caller keeps the store alive while it is installed; null uninstalls.
    static void SetInstance(SettingsStore* store);
};

// One DWORD value bound to a variable. Constructed with its default, loaded explicitly.
struct IntSetting {
    IntSetting(TStdStr subkey, TStdStr name, std::uint32_t defaultValue);

    // The value held before loading is the default. Without a store nothing changes.
    void Load(SettingsStore* store = SettingsStore::Instance());
    bool Save(SettingsStore* store = SettingsStore::Instance()) const;

    TStdStr subkey;
    TStdStr name;
    std::uint32_t value;
};

// One text value bound to a variable; same contract as IntSetting.
struct StringSetting {
    StringSetting(TStdStr subkey, TStdStr name, TStdStr defaultValue);

    void Load(SettingsStore* store = SettingsStore::Instance());
    bool Save(SettingsStore* store = SettingsStore::Instance()) const;

    TStdStr subkey;
    TStdStr name;
    TStdStr value;
};

// Subkeys and value names of the settings table that more than one subsystem uses.
namespace settings {
constexpr const char kConfig[] = "Config";
constexpr const char kSettings[] = "Settings";
constexpr const char kBaseViewFlags[] = "BaseViewFlags";
constexpr const char kLastOptionId[] = "LastOptionID";
constexpr const char kSysFlags[] = "SysFlags";
constexpr const char kFolderPane[] = "FolderPane";
constexpr const char kMainPane[] = "MainPane";
constexpr const char kStartPath[] = "StartPath";
constexpr const char kViewFlags[] = "ViewFlags";
constexpr const char kMainToolBarStyle[] = "MainToolBarStyle";
constexpr const char kToolBar[] = "ToolBar";
constexpr const char kBandPrefix[] = "band";  // band0, band1, ...
constexpr const char kPlacement[] = "Placement";
constexpr const char kUpdateUrl[] = "UpdateURL";
constexpr const char kLanguage[] = "Language";
constexpr const char kSkinName[] = "SkinName";
constexpr const char kExtractFolderHistory[] = "ExtractFolder\\History";
constexpr const char kExportFolder[] = "ExportFolder";

constexpr std::uint32_t kViewFlagsDefault = 0;
constexpr std::uint32_t kMainToolBarStyleDefault = 0x10000;
constexpr std::uint32_t kBandRecordSize = 80;
constexpr std::uint32_t kPlacementSize = 44;
}  // namespace settings

}  // namespace tw
