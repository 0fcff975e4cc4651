// The recent-files list on a real popup menu and the real registry.
#include <gtest/gtest.h>

#include "shell/recent/RecentFiles_win.h"
#include "tests/shell/settings/RegistryTestKeys_win.h"

namespace {
using tw::CRecentFileList;
using tw::CRecentFiles;
using twtest::ScopedRegistryTree;

// Load and Save keep their values in the "Recent Document List" subkey below this key, as the
// queries below show.
constexpr const char* kKey = "SOFTWARE\\Vexmoor\\TarnwickTest\\Mru";

struct RecentFilesWinTest : testing::Test {
    // Same layout as the fake menu: Open, the placeholder at kFirstId, a separator and Exit, with
    // the placeholder added enabled.
    void SetUp() override
    {
        menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, 57601, "&Open...");
        AppendMenuA(menu, MF_STRING, CRecentFileList::kFirstId, "(empty)");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, 57665, "E&xit");
    }
    void TearDown() override
    {
        DestroyMenu(menu);
        // Removes the test tree, then the vendor key only if nothing else is left in it.
        tree.Remove();
        ScopedRegistryTree::RemoveIfEmpty(HKEY_CURRENT_USER, "SOFTWARE\\Vexmoor");
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
            // 300 bytes hold the longest accepted path, 259 characters, plus a "&16 " prefix and
            // the terminator.
            char text[300] = {};
            GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
            texts.push_back(text);
        }
        return texts;
    }
    UINT StateAt(int position) const { return GetMenuState(menu, position, MF_BYPOSITION); }

    ScopedRegistryTree tree{HKEY_CURRENT_USER, "SOFTWARE\\Vexmoor\\TarnwickTest"};
    HMENU menu = nullptr;
};
TEST(RecentFilesCase, EntriesCompareByTheCodePagesCaseRules)
{
    // In code page 1252 an accented capital is the same letter; in 932 the second byte of a
    // character is no letter, even where it has the value of one (0x83 0x41 and 0x83 0x61
    // are two different katakana).
    CRecentFiles recent;
    recent.Add("C:\Caf\xE9.dll");
    recent.Add("c:\CAF\xC9.DLL");
    ASSERT_EQ(recent.List().Size(), 1u);
    // The newer spelling replaces the older one.
    EXPECT_EQ(recent.List().Entries()[0], "c:\CAF\xC9.DLL");

    CRecentFileList japanese;
    japanese.SetPathEquality(tw::LocaleCaseEquality(MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), SORT_DEFAULT)));
    japanese.SetMaxEntries(CRecentFileList::kFrameMax);
    japanese.Add("C:\\" "\x83\x41" ".dll");
    japanese.Add("C:\\" "\x83\x61" ".dll");
    // The third path matches the first, not the second, so it replaces the first and becomes
    // newest; Entries() lists the oldest first.
    japanese.Add("c:\\" "\x83\x41" ".DLL");
    ASSERT_EQ(japanese.Size(), 2u);
    EXPECT_EQ(japanese.Entries()[0], "C:\\" "\x83\x61" ".dll");
    EXPECT_EQ(japanese.Entries()[1], "c:\\" "\x83\x41" ".DLL");
}

TEST_F(RecentFilesWinTest, FirstStartShowsTheGreyedPlaceholderThenTheFile)
{
    CRecentFiles recent;
    recent.AttachMenu(menu);
    recent.SetMaxEntries(CRecentFileList::kFrameMax);
    // No key exists yet, so Load fails, and it must not create the key.
    EXPECT_FALSE(recent.Load(kKey));
    EXPECT_FALSE(tree.Exists("Mru")) << "loading creates nothing";
    EXPECT_EQ(Texts(), (std::vector<std::string>{"&Open...", "(empty)", "", "E&xit"}));
    // SetUp added this item enabled, so the greying comes from the calls above.
    EXPECT_TRUE(StateAt(1) & MF_GRAYED);

    // Add refreshes the attached menu with no separate update call.
    recent.Add("C:\\windows\\notepad.exe");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"&Open...", "&1 C:\\windows\\notepad.exe", "", "E&xit"}));
    EXPECT_FALSE(StateAt(1) & MF_GRAYED);
    EXPECT_EQ(GetMenuItemID(menu, 1), CRecentFileList::kFirstId);
}

TEST_F(RecentFilesWinTest, SaveAndLoadThroughTheRegistryLayout)
{
    {
        CRecentFiles recent;
        recent.AttachMenu(menu);
        recent.SetMaxEntries(CRecentFileList::kFrameMax);
        recent.Load(kKey);
        for (const char* p : {"a.dll", "b.dll", "c.dll", "d.dll", "e.dll"})
            recent.Add(p);
        ASSERT_TRUE(recent.Save(kKey));
    }
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(tree.Query("Mru\\Recent Document List", "DocumentCount", type, bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    // DocumentCount is a REG_DWORD holding the cap, 10, in little-endian order; Document1 below
    // holds the newest path with its terminator, six bytes.
    EXPECT_EQ(bytes, std::string("\x0A\0\0\0", 4));
    ASSERT_TRUE(tree.Query("Mru\\Recent Document List", "Document1", type, bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(bytes, std::string("e.dll", 6));

    CRecentFiles reloaded;
    reloaded.AttachMenu(menu);
    reloaded.SetMaxEntries(4);
    // The stored count of 10 overrides the cap of 4 set just before, so all five paths show.
    ASSERT_TRUE(reloaded.Load(kKey));
    EXPECT_EQ(reloaded.List().MaxEntries(), 10);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"&Open...", "&1 e.dll", "&2 d.dll", "&3 c.dll", "&4 b.dll",
                                                 "&5 a.dll", "", "E&xit"}));

    // Two files have gone: choosing them drops them, and saving removes their values.
    reloaded.OnCommand(CRecentFileList::kFirstId + 4, [](const std::string&) { return false; });
    // Once a.dll, the fifth, is gone, b.dll is the fourth item, hence kFirstId + 3.
    reloaded.OnCommand(CRecentFileList::kFirstId + 3, [](const std::string&) { return false; });
    bool ran = false;
    // With three entries left, kFirstId + 5 names nothing, so the callback must not run.
    reloaded.OnCommand(CRecentFileList::kFirstId + 5, [&](const std::string&) { return ran = true; });
    EXPECT_FALSE(ran) << "an id without an entry only beeps";
    EXPECT_EQ(Texts(), (std::vector<std::string>{"&Open...", "&1 e.dll", "&2 d.dll", "&3 c.dll", "", "E&xit"}));
    ASSERT_TRUE(reloaded.Save(kKey));
    // Save keeps Document1 to Document3 and deletes the values of the two dropped files.
    EXPECT_TRUE(tree.Query("Mru\\Recent Document List", "Document3", type, bytes));
    EXPECT_FALSE(tree.Query("Mru\\Recent Document List", "Document4", type, bytes));
    EXPECT_FALSE(tree.Query("Mru\\Recent Document List", "Document5", type, bytes));
}

}  // namespace
