// The settings store on the real registry, under a product key of the tests' own.
#include <gtest/gtest.h>

#include "shell/settings/AppSettings.h"
#include "shell/settings/RegistrySettingsStore_win.h"
#include "tests/shell/settings/ExpectDefaults.h"
#include "tests/shell/settings/RegistryTestKeys_win.h"
#include "tests/support/WinProcess.h"

namespace {
using twtest::ScopedRegistryTree;

constexpr const char* kProduct = "TarnwickTest";

struct RegistryStoreTest : testing::Test {
    ~RegistryStoreTest() override
    {
        tree.Remove();
        ScopedRegistryTree::RemoveIfEmpty(HKEY_CURRENT_USER, "software\\Vexmoor");
    }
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
    tw::SettingsStore::SetInstance(&store);
    {
        tw::AppSettings settings;
        twtest::ExpectDefaults(settings);
        EXPECT_TRUE(tree.Exists("Config"));
        EXPECT_TRUE(tree.Exists("Settings"));
        settings.baseViewFlags.value = 0;
    }
    tw::SettingsStore::SetInstance(nullptr);

    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(tree.Query("Settings", "BaseViewFlags", type, bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(bytes, std::string(4, '\0'));
    ASSERT_TRUE(tree.Query("Settings", "StartPath", type, bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(bytes, std::string("c:\\", 4));
    ASSERT_TRUE(tree.Query("Config", "SysFlags", type, bytes));
    EXPECT_EQ(store.GetInt("Settings", "BaseViewFlags", 0x1000), 0u) << "a cleared status bar bit survives";
}

TEST_F(RegistryStoreTest, ValuesOfEveryKind)
{
    EXPECT_TRUE(store.SetInt("Settings", "MainToolBarStyle", 0x00020001));
    EXPECT_EQ(store.GetInt("Settings", "MainToolBarStyle", 0x10000), 0x00020001u);
    EXPECT_EQ(store.GetInt("Settings", "Missing", 42), 42u);
    EXPECT_TRUE(store.SetString("Config", "SkinName", "Blue Steel"));
    EXPECT_EQ(store.GetString("Config", "SkinName", ""), "Blue Steel");

    tree.Set("Settings", "Embedded", REG_SZ, std::string("ab\0cd\0", 6));
    EXPECT_EQ(store.GetString("Settings", "Embedded", "x"), "ab");
    tree.Set("Settings", "Short", REG_BINARY, std::string("\x07\x01", 2));
    EXPECT_EQ(store.GetInt("Settings", "Short", 9), 0x107u);
    tree.Set("Settings", "Long", REG_BINARY, std::string("12345678", 8));
    EXPECT_EQ(store.GetInt("Settings", "Long", 9), 9u);
    EXPECT_EQ(store.GetString("Settings", "MainToolBarStyle", "x"), "\x01");

    std::vector<std::uint8_t> buffer = {9, 9};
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

TEST_F(RegistryStoreTest, NullNameDeletesTheSubkeyNullTextTheValue)
{
    ASSERT_TRUE(store.SetString("Scratch", "a", "1"));
    ASSERT_TRUE(store.SetString("Scratch", "b", "2"));
    EXPECT_TRUE(store.SetString("Scratch", "a", nullptr));
    EXPECT_EQ(store.GetString("Scratch", "a", "gone"), "gone");
    EXPECT_EQ(store.GetString("Scratch", "b", "gone"), "2");
    EXPECT_TRUE(store.SetString("Scratch", nullptr, nullptr));
    EXPECT_FALSE(tree.Exists("Scratch"));
}

TEST_F(RegistryStoreTest, PreferencesReachTheRegistryWhenTheProcessEnds)
{
    twtest::ChildProcess child;
    ASSERT_TRUE(child.Start("tw_appsettings_exit.exe", kProduct));
    ASSERT_EQ(child.Wait(20000), 0u);
    EXPECT_EQ(store.GetInt("Settings", "FolderPane", 0), 123u);
    EXPECT_EQ(store.GetString("Settings", "StartPath", ""), "d:\\exit");
    EXPECT_EQ(store.GetInt("Config", "SysFlags", 0), 0x80000002u);
    EXPECT_EQ(store.GetInt("Settings", "BaseViewFlags", 0), 0x1000u);
}

}  // namespace
