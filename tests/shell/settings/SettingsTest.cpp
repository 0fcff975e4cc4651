// The settings model over an in-memory store with the registry's rules: cells, the shared
// preferences record with its defaults and its write-back, and the store's reading rules.
#include <gtest/gtest.h>

#include "shell/settings/AppSettings.h"
#include "shell/settings/MemorySettingsStore.h"
#include "tests/shell/settings/ExpectDefaults.h"

#include <cstring>

namespace {
using tw::AppSettings;
using tw::MemorySettingsStore;
using Type = MemorySettingsStore::Type;

// Records the order of writes, so the write-back order can be checked.
class RecordingStore : public MemorySettingsStore {
public:
    // Records subkey and name before passing the write on, so the list shows the order of writes.
    bool SetInt(const char* subkey, const char* name, std::uint32_t value) override
    {
        writes.push_back(std::string(subkey) + "\\" + name);
        return MemorySettingsStore::SetInt(subkey, name, value);
    }
    bool SetString(const char* subkey, const char* name, const char* text) override
    {
        // A null name, which deletes the whole subkey, is logged as "<key>".
        writes.push_back(std::string(subkey) + "\\" + (name ? name : "<key>"));
        return MemorySettingsStore::SetString(subkey, name, text);
    }
    std::vector<std::string> writes;
};

// Installs the store as the global instance for one scope and clears it at the end, so no later
// test sees a store that has gone.
struct InstalledStore {
    explicit InstalledStore(tw::SettingsStore& store) { tw::SettingsStore::SetInstance(&store); }
    ~InstalledStore() { tw::SettingsStore::SetInstance(nullptr); }
};

std::vector<std::uint8_t> Bytes(const char* text, std::size_t n)
{
    // Copies exactly n bytes, embedded NULs included.
    return std::vector<std::uint8_t>(text, text + n);
}

TEST(AppSettings, FirstStartYieldsEveryDefault)
{
    MemorySettingsStore store;
    InstalledStore installed(store);
    AppSettings settings;
    twtest::ExpectDefaults(settings);
    // Even a first start creates both subkeys.
    EXPECT_TRUE(store.HasSubkey("Config"));
    EXPECT_TRUE(store.HasSubkey("Settings"));
}

TEST(AppSettings, WritesEveryFieldBackInOrderWhenDestroyed)
{
    RecordingStore store;
    InstalledStore installed(store);
    {
        AppSettings settings;
        settings.baseViewFlags.value = 0;  // status bar hidden, toolbars unlocked
        settings.sysFlags = 0xDEAD0002;    // bits nothing uses travel along
        settings.folderPane = -5;
        settings.mainPane = 77;
        settings.startPath = "d:\\icons";
        EXPECT_TRUE(store.writes.empty()) << "nothing is written before the end";
    }
    // The write-back order: the two Settings flags, then SysFlags in Config, then the panes and
    // the path.
    const std::vector<std::string> order = {"Settings\\BaseViewFlags", "Settings\\LastOptionID", "Config\\SysFlags",
                                            "Settings\\FolderPane",    "Settings\\MainPane",     "Settings\\StartPath"};
    EXPECT_EQ(store.writes, order);
    EXPECT_EQ(store.Find("Settings", "StartPath")->type, Type::String);
    EXPECT_EQ(store.Find("Settings", "FolderPane")->type, Type::Dword);

    // The store is still installed, so a new object reads back every value, the negative pane
    // width included.
    AppSettings reloaded;
    EXPECT_EQ(reloaded.baseViewFlags.value, 0u);
    // Every bit of sysFlags comes back, not only the bits in use.
    EXPECT_EQ(reloaded.sysFlags, 0xDEAD0002u);
    EXPECT_EQ(reloaded.folderPane, -5);
    EXPECT_EQ(reloaded.mainPane, 77);
    EXPECT_EQ(reloaded.startPath, "d:\\icons");
}

TEST(AppSettings, MadeBeforeTheStoreItNeverOverwritesTheUsersSettings)
{
    tw::SettingsStore::SetInstance(nullptr);
    MemorySettingsStore store;
    store.SetInt("Settings", "FolderPane", 500);
    {
        AppSettings settings;
        // No store was installed at construction, so the settings hold their defaults.
        EXPECT_EQ(settings.folderPane, 240);
        // Installed only now, before the destructor; the write-back must still leave the store
        // alone, or 240 would replace the user's 500.
        tw::SettingsStore::SetInstance(&store);
    }
    tw::SettingsStore::SetInstance(nullptr);
    EXPECT_EQ(store.GetInt("Settings", "FolderPane", 0), 500u);
    // Not even the absent MainPane gets written.
    EXPECT_EQ(store.Find("Settings", "MainPane"), nullptr);
}

TEST(SettingsStore, DestroyedStoreLeavesTheAccessor)
{
    auto* store = new MemorySettingsStore;
    tw::SettingsStore::SetInstance(store);
    // Deleting the store clears the global instance, so nothing is left pointing at it.
    delete store;
    EXPECT_EQ(tw::SettingsStore::Instance(), nullptr);
}

TEST(SettingCells, LoadUsesTheHeldValueAsDefault)
{
    MemorySettingsStore store;
    tw::IntSetting number("Settings", "ViewFlags", 0x18);
    tw::StringSetting text("Config", "SkinName", "Blue");
    // Nothing is stored yet, so each cell keeps the value it holds, which serves as its default.
    number.Load(&store);
    text.Load(&store);
    EXPECT_EQ(number.value, 0x18u);
    EXPECT_EQ(text.value, "Blue");

    number.value = 7;
    text.value = "Green";
    EXPECT_TRUE(number.Save(&store));
    EXPECT_TRUE(text.Save(&store));
    // Subkey and value names match without regard to case, as in the registry.
    tw::IntSetting number2("settings", "VIEWFLAGS", 0);
    tw::StringSetting text2("config", "skinname", "");
    number2.Load(&store);
    text2.Load(&store);
    EXPECT_EQ(number2.value, 7u);
    EXPECT_EQ(text2.value, "Green");
}

TEST(MemorySettingsStore, ReadsValuesOfAnyTypeAsTheRegistryDoes)
{
    MemorySettingsStore store;
    // Bytes after the first NUL are ignored when a string is read.
    store.Put("S", "embedded", Type::String, Bytes("ab\0cd", 6));
    // Two binary bytes read as a little-endian number: 0x34 then 0x12 gives 0x1234.
    store.Put("S", "short", Type::Binary, Bytes("\x34\x12", 2));
    // Five bytes do not read as a number, so the default 9 comes back.
    store.Put("S", "long", Type::Binary, Bytes("12345", 5));
    // A DWORD whose first byte is 'A' and the rest zero reads as the text "A".
    store.Put("S", "number", Type::Dword, Bytes("A\0\0\0", 4));
    EXPECT_EQ(store.GetString("S", "embedded", "x"), "ab");
    EXPECT_EQ(store.GetInt("S", "short", 9), 0x1234u);
    EXPECT_EQ(store.GetInt("S", "long", 9), 9u);
    EXPECT_EQ(store.GetString("S", "number", "x"), "A");
    EXPECT_EQ(store.GetString("S", "missing", "x"), "x");
}

TEST(MemorySettingsStore, NullNameRemovesTheSubkeyNullTextTheValue)
{
    MemorySettingsStore store;
    store.SetString("Config", "Language", "Deutsch");
    store.SetString("Config", "SkinName", "Blue");
    // A null text removes only that value.
    EXPECT_TRUE(store.SetString("Config", "Language", nullptr));
    EXPECT_EQ(store.Find("Config", "Language"), nullptr);
    EXPECT_NE(store.Find("Config", "SkinName"), nullptr);
    // A null name removes the subkey with every value in it.
    EXPECT_TRUE(store.SetString("Config", nullptr, nullptr));
    EXPECT_EQ(store.Find("Config", "SkinName"), nullptr);
    EXPECT_FALSE(store.HasSubkey("Config"));
}

TEST(MemorySettingsStore, BinaryValues)
{
    MemorySettingsStore store;
    std::vector<std::uint8_t> buffer = {1, 2, 3};
    EXPECT_FALSE(store.GetBinary("Settings", "Placement", buffer));
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{1, 2, 3})) << "absent value leaves the buffer untouched";

    EXPECT_TRUE(store.SetBinary("Settings", "ToolBar", std::vector<std::uint8_t>{}));
    // An empty binary value reads as present but leaves the buffer's three bytes in place.
    EXPECT_TRUE(store.GetBinary("Settings", "ToolBar", buffer));
    EXPECT_EQ(buffer.size(), 3u) << "an empty value leaves the buffer as it was";

    EXPECT_TRUE(store.SetBinary("Settings", "band0", std::vector<std::uint8_t>(80, 0xAB)));
    // A non-empty value replaces both the buffer's contents and its size.
    EXPECT_TRUE(store.GetBinary("Settings", "band0", buffer));
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(80, 0xAB));
}

}  // namespace
