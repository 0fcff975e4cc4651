// The settings store on the real registry, under a product key of the tests' own.
#include <gtest/gtest.h>

#include "shell/settings/AppSettings.h"
#include "shell/settings/RegistrySettingsStore_win.h"
#include "tests/shell/settings/ExpectDefaults.h"
#include "tests/shell/settings/RegistryTestKeys_win.h"
#include "tests/support/WinProcess.h"

namespace {
using twtest::ScopedRegistryTree;

// The tests' own product, so the program's key, "Tarnwick" below, is never touched.
constexpr const char* kProduct = "TarnwickTest";

struct RegistryStoreTest : testing::Test {
    // Runs before the members are destroyed; the tree's destructor then removes the tree once
    // more.
    ~RegistryStoreTest() override
    {
        tree.Remove();
        ScopedRegistryTree::RemoveIfEmpty(HKEY_CURRENT_USER, "software\\Vexmoor");
    }
    // Registry key names ignore case, so this lowercase path is the store's own key.
    ScopedRegistryTree tree{HKEY_CURRENT_USER, "software\\Vexmoor\\TarnwickTest"};
    tw::RegistrySettingsStore store{"Vexmoor", kProduct};
};

TEST(RegistrySettingsStore, ProductKeyOfTheProgram)
{
    EXPECT_EQ(tw::RegistrySettingsStore().ProductKeyPath(), "software\\Vexmoor\\Tarnwick");
}

TEST_F(RegistryStoreTest, FirstStartCreatesTheKeysAndYieldsEveryDefault)
{
    ASSERT_FALSE(tree.Exists());
    // Installed before AppSettings is made: settings made without a store keep their defaults and
    // write nothing back, as SettingsTest shows.
    tw::SettingsStore::SetInstance(&store);
    {
        tw::AppSettings settings;
        twtest::ExpectDefaults(settings);
        // Making the settings creates both subkeys before anything has been saved.
        EXPECT_TRUE(tree.Exists("Config"));
        EXPECT_TRUE(tree.Exists("Settings"));
        settings.baseViewFlags.value = 0;
    }
    // The block's end destroyed the settings and wrote them back; only then is the store
    // uninstalled.
    tw::SettingsStore::SetInstance(nullptr);

    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(tree.Query("Settings", "BaseViewFlags", type, bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    // The cleared flags are a REG_DWORD of four zero bytes; StartPath is REG_SZ with its
    // terminator, four bytes.
    EXPECT_EQ(bytes, std::string(4, '\0'));
    ASSERT_TRUE(tree.Query("Settings", "StartPath", type, bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(bytes, std::string("c:\\", 4));
    ASSERT_TRUE(tree.Query("Config", "SysFlags", type, bytes));
    // The stored zero wins over the default passed in.
    EXPECT_EQ(store.GetInt("Settings", "BaseViewFlags", 0x1000), 0u) << "a cleared status bar bit survives";
}

TEST_F(RegistryStoreTest, ValuesOfEveryKind)
{
    EXPECT_TRUE(store.SetInt("Settings", "MainToolBarStyle", 0x00020001));
    EXPECT_EQ(store.GetInt("Settings", "MainToolBarStyle", 0x10000), 0x00020001u);
    // A missing value yields the default given.
    EXPECT_EQ(store.GetInt("Settings", "Missing", 42), 42u);
    EXPECT_TRUE(store.SetString("Config", "SkinName", "Blue Steel"));
    EXPECT_EQ(store.GetString("Config", "SkinName", ""), "Blue Steel");

    tree.Set("Settings", "Embedded", REG_SZ, std::string("ab\0cd\0", 6));
    // A string read stops at the first NUL, so "cd" is lost.
    EXPECT_EQ(store.GetString("Settings", "Embedded", "x"), "ab");
    tree.Set("Settings", "Expandable", REG_EXPAND_SZ, std::string("%TEMP%\0", 7));
    // REG_EXPAND_SZ reads as plain text, with the variable left unexpanded.
    EXPECT_EQ(store.GetString("Settings", "Expandable", "x"), "%TEMP%");

    std::vector<std::uint8_t> buffer = {9, 9};
    // A failed binary read leaves the buffer as it was.
    EXPECT_FALSE(store.GetBinary("Settings", "Placement", buffer));
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{9, 9}));
    const std::vector<std::uint8_t> placement(44, 0x5A);
    EXPECT_TRUE(store.SetBinary("Settings", "Placement", placement));
    EXPECT_TRUE(store.GetBinary("Settings", "Placement", buffer));
    EXPECT_EQ(buffer, placement);
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(tree.Query("Settings", "Placement", type, bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
}

TEST_F(RegistryStoreTest, ValuesOfTheWrongTypeOrAbsurdSizeReadAsAbsentAndAreReplacedAtClose)
{
    enum Read { kText, kNumber, kBytes };
    // Each is read with its default (text or number), which it reads as, and which the close
    // writes in its place; a binary value has none and is removed.
    const struct {
        // Rows: strings of 1 MiB and even 64 KiB, a DWORD read as text, a string and a huge binary
        // read as numbers, and a string and a huge binary read as bytes.
        const char* subkey;
        const char* name;
        DWORD type;
        std::string bytes;
        Read read;
        const char* text;
        DWORD number;
    } rows[] = {
        {"Config", "Language", REG_SZ, std::string(1 << 20, 'a'), kText, "English", 0},
        {"Settings", "StartPath", REG_SZ, std::string(64 * 1024, 'p'), kText, "c:\\", 0},
        {"Settings", "UpdateURL", REG_DWORD, std::string(4, '\1'), kText, "", 0},
        {"Settings", "ViewFlags", REG_SZ, std::string("8\0", 2), kNumber, nullptr, 0},
        {"Settings", "MainPane", REG_BINARY, std::string(1 << 20, '\x10'), kNumber, nullptr, 320},
        {"Settings", "Placement", REG_SZ, std::string("x\0", 2), kBytes, nullptr, 0},
        {"Settings", "band0", REG_BINARY, std::string(1 << 20, '\0'), kBytes, nullptr, 0},
    };
    // Written directly, below the store, before any settings exist.
    for (const auto& row : rows)
        tree.Set(row.subkey, row.name, row.type, row.bytes);
    tw::SettingsStore::SetInstance(&store);
    {
        tw::AppSettings settings;  // reads StartPath and MainPane
        for (const auto& row : rows) {
            // Preset to one byte so the check below shows no read touched it.
            std::vector<std::uint8_t> bytes = {7};
            if (row.read == kText)
                EXPECT_EQ(store.GetString(row.subkey, row.name, row.text), row.text) << row.name;
            else if (row.read == kNumber)
                EXPECT_EQ(store.GetInt(row.subkey, row.name, row.number), row.number) << row.name;
            else
                EXPECT_FALSE(store.GetBinary(row.subkey, row.name, bytes)) << row.name;
            EXPECT_EQ(bytes, std::vector<std::uint8_t>{7});
        }
    }  // the close: the settings are written back, the damaged values replaced
    tw::SettingsStore::SetInstance(nullptr);
    for (const auto& row : rows) {
        DWORD type = REG_NONE;
        std::string bytes;
        // Text defaults must come back as REG_SZ with a terminator, number defaults as REG_DWORD,
        // and binary rows must be gone.
        const bool kept = tree.Query(row.subkey, row.name, type, bytes);
        if (row.read == kText) {
            EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << row.name;
            EXPECT_EQ(bytes, std::string(row.text) + '\0') << row.name;
        } else if (row.read == kNumber) {
            EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD)) << row.name;
            // Compares the default's bytes in memory order, which on Windows matches the
            // little-endian layout of REG_DWORD.
            EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(&row.number), 4)) << row.name;
        } else {
            EXPECT_FALSE(kept) << row.name;
        }
    }
}

TEST_F(RegistryStoreTest, NullNameDeletesTheSubkeyNullTextTheValue)
{
    ASSERT_TRUE(store.SetString("Scratch", "a", "1"));
    ASSERT_TRUE(store.SetString("Scratch", "b", "2"));
    // A null text deletes only that value; b stays.
    EXPECT_TRUE(store.SetString("Scratch", "a", nullptr));
    EXPECT_EQ(store.GetString("Scratch", "a", "gone"), "gone");
    EXPECT_EQ(store.GetString("Scratch", "b", "gone"), "2");
    // A null name deletes the whole subkey.
    EXPECT_TRUE(store.SetString("Scratch", nullptr, nullptr));
    EXPECT_FALSE(tree.Exists("Scratch"));
}

TEST_F(RegistryStoreTest, PreferencesReachTheRegistryWhenTheProcessEnds)
{
    // The child sets three preferences and returns from main without saving, so the values can
    // reach the registry only through the write-back at process end.
    twtest::ChildProcess child;
    ASSERT_TRUE(child.Start("tw_appsettings_exit.exe", kProduct));
    // Waits up to 20000 ms and requires exit code 0; the child returns 2 when the product argument
    // is missing.
    ASSERT_EQ(child.Wait(20000), 0u);
    EXPECT_EQ(store.GetInt("Settings", "FolderPane", 0), 123u);
    EXPECT_EQ(store.GetString("Settings", "StartPath", ""), "d:\\exit");
    EXPECT_EQ(store.GetInt("Config", "SysFlags", 0), 0x80000002u);
    // An unchanged field is written too, with its default, since the key did not exist before the
    // child ran.
    EXPECT_EQ(store.GetInt("Settings", "BaseViewFlags", 0), 0x1000u);
}

}  // namespace
