// The recent-files list: its order, its limits, its registry layout and its menu.
#include <gtest/gtest.h>

#include "tests/shell/recent/RecentFilesFakes.h"

namespace {
using tw::CRecentFileList;
using twtest::FakeMenu;
using twtest::FakeRecentStorage;
using Paths = std::vector<std::string>;

// Most recent first, as the menu shows them.
Paths Shown(const CRecentFileList& list)
{
    // Entries() holds the oldest entry first, so reversing it gives the menu's order, newest
    // first.
    return Paths(list.Entries().rbegin(), list.Entries().rend());
}

TEST(RecentFileList, AddKeepsOneEntryPerFileMostRecentFirst)
{
    CRecentFileList list;
    // With this cap the list keeps ten entries, as the count and the front and back checks below
    // show.
    list.SetMaxEntries(CRecentFileList::kFrameMax);
    list.Add("C:\\a.dll");
    list.Add("C:\\b.dll");
    // Paths compare without regard to case, so this matches the first entry: it moves to the front
    // with the newer spelling, and two entries remain.
    list.Add("c:\\A.DLL");
    EXPECT_EQ(Shown(list), (Paths{"c:\\A.DLL", "C:\\b.dll"}));
    // Ten more distinct paths make twelve in all, so the two oldest, "c:\A.DLL" and "C:\b.dll",
    // fall off and f0 becomes the oldest.
    for (int i = 0; i < 10; ++i)
        list.Add("C:\\f" + std::to_string(i) + ".exe");
    EXPECT_EQ(list.Size(), 10u);
    EXPECT_EQ(Shown(list).front(), "C:\\f9.exe");
    EXPECT_EQ(Shown(list).back(), "C:\\f0.exe") << "the two oldest went";
    // A 260-character path and an empty one are both refused rather than truncated, so f9 stays in
    // front; 259 characters is still accepted.
    list.Add(std::string(260, 'x'));
    list.Add("");
    EXPECT_EQ(Shown(list).front(), "C:\\f9.exe") << "a path that does not fit is not cut into another";
    list.Add(std::string(259, 'y'));
    EXPECT_EQ(Shown(list).front().size(), 259u);
}

TEST(RecentFileList, LoadClampsTheStoredCountAndReadsOldestFirst)
{
    // Each stored DocumentCount and the cap it must load as: 0 and 1 rise to 2, 40 and the
    // all-ones value fall to 16, and 2, 10 and 16 are kept.
    struct Case {
        std::uint32_t count;
        int max;
    } cases[] = {{0, 2}, {1, 2}, {2, 2}, {10, 10}, {16, 16}, {40, 16}, {0xFFFFFFFF, 16}};
    for (const auto& c : cases) {
        FakeRecentStorage storage;
        storage.exists = true;
        storage.dwords["DocumentCount"] = c.count;
        // Only three values exist whatever the count, and Document1 is the newest. A cap of 2
        // reads just the first two; a larger cap skips the missing Document4 onward and still
        // keeps the empty Document3 as an entry.
        storage.strings = {{"Document1", "new"}, {"Document2", "old"}, {"Document3", ""}};
        CRecentFileList list;
        list.SetMaxEntries(CRecentFileList::kFrameMax);
        // Load succeeds even when the count names more values than the key holds.
        EXPECT_TRUE(list.Load(storage));
        EXPECT_EQ(list.MaxEntries(), c.max) << c.count;
        EXPECT_EQ(Shown(list), (c.max == 2 ? Paths{"new", "old"} : Paths{"new", "old", ""})) << c.count;
    }
}

TEST(RecentFileList, LoadWithoutKeyOrCountKeepsTheList)
{
    FakeRecentStorage missing;
    CRecentFileList list;
    list.SetMaxEntries(CRecentFileList::kFrameMax);
    // The fake key starts absent; Load fails and does not ask for the key to be created.
    EXPECT_FALSE(list.Load(missing));
    EXPECT_FALSE(missing.exists) << "loading never creates the key";

    FakeRecentStorage noCount;
    noCount.exists = true;
    noCount.strings["Document1"] = "x";
    // A key without DocumentCount also fails, and neither the empty list nor the cap of 10
    // changes.
    EXPECT_FALSE(list.Load(noCount));
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_EQ(list.MaxEntries(), 10);
}

TEST(RecentFileList, SaveWritesTheLayoutAndDeletesWhatIsGone)
{
    FakeRecentStorage storage;
    CRecentFileList list;
    list.SetMaxEntries(CRecentFileList::kFrameMax);
    for (const char* p : {"1", "2", "3", "4", "5"})
        list.Add(p);
    ASSERT_TRUE(list.Save(storage));
    // DocumentCount stores the cap, 10, not the five entries held; Document1 is the newest entry
    // and Document5 the oldest.
    EXPECT_EQ(storage.dwords["DocumentCount"], 10u);
    EXPECT_EQ(storage.strings["Document1"], "5");
    EXPECT_EQ(storage.strings["Document5"], "1");

    CRecentFileList shorter;
    shorter.SetMaxEntries(CRecentFileList::kFrameMax);
    for (const char* p : {"a", "b", "c"})
        shorter.Add(p);
    // Saving three entries over five must delete Document4 and Document5, so exactly three values
    // remain.
    ASSERT_TRUE(shorter.Save(storage));
    EXPECT_EQ(storage.strings, (std::map<std::string, std::string>{{"Document1", "c"}, {"Document2", "b"},
                                                                   {"Document3", "a"}}));
}

TEST(RecentFileList, AFullListOfSixteenLosesNoRemovedEntryToAStaleValue)
{
    FakeRecentStorage storage;
    storage.exists = true;
    storage.dwords["DocumentCount"] = 16;
    for (int i = 1; i <= 16; ++i)
        storage.strings["Document" + std::to_string(i)] = "f" + std::to_string(i);
    CRecentFileList list;
    // No SetMaxEntries here: Load takes the cap of 16 from DocumentCount.
    ASSERT_TRUE(list.Load(storage));
    ASSERT_EQ(list.Size(), 16u);
    // The oldest file has gone from the disk: choosing it drops it.
    EXPECT_TRUE(list.OnCommand(CRecentFileList::kFirstId + 15, [](const std::string&) { return false; }));
    ASSERT_TRUE(list.Save(storage));
    CRecentFileList reloaded;
    ASSERT_TRUE(reloaded.Load(storage));
    EXPECT_EQ(reloaded.Size(), 15u);
    // kFirstId + 15 was the sixteenth item, f16, stored as Document16; a reload reads up to
    // sixteen values, so Save must delete it or the dropped file would return.
    EXPECT_EQ(storage.strings.count("Document16"), 0u);
}

TEST(RecentFileList, OnCommandMovesAWorkingEntryUpAndDropsABrokenOne)
{
    CRecentFileList list;
    list.SetMaxEntries(CRecentFileList::kFrameMax);
    for (const char* p : {"a", "b", "c"})
        list.Add(p);
    std::string extracted;
    // Ids count down the menu from kFirstId, so kFirstId + 2 is the third shown, the oldest "a";
    // the callback gets its path, and returning true moves it to the front.
    EXPECT_TRUE(list.OnCommand(CRecentFileList::kFirstId + 2, [&](const std::string& p) {
        extracted = p;
        return true;
    }));
    EXPECT_EQ(extracted, "a");
    EXPECT_EQ(Shown(list), (Paths{"a", "c", "b"}));

    // The order is now a, c, b, so kFirstId + 1 is "c"; a false return drops it, yet OnCommand
    // returns true because the id named an entry.
    EXPECT_TRUE(list.OnCommand(CRecentFileList::kFirstId + 1, [](const std::string&) { return false; }));
    EXPECT_EQ(Shown(list), (Paths{"a", "b"}));

    bool called = false;
    // With two entries kFirstId + 2 names nothing, and kLastId + 1 is out of range; both return
    // false without calling the callback.
    EXPECT_FALSE(list.OnCommand(CRecentFileList::kFirstId + 2, [&](const std::string&) { return called = true; }));
    EXPECT_FALSE(list.OnCommand(CRecentFileList::kLastId + 1, [&](const std::string&) { return called = true; }));
    EXPECT_FALSE(called);
}

FakeMenu ExtractMenu()
{
    FakeMenu menu;
    menu.items = {{57601, "&Open...", false}, {CRecentFileList::kFirstId, "(leer)", false}, {0, "", false},
                  {57665, "E&xit", false}};
    return menu;
}

TEST(RecentFileList, UpdateMenuShowsPlaceholderOrNumberedPaths)
{
    FakeMenu menu = ExtractMenu();
    CRecentFileList list;
    list.SetMaxEntries(CRecentFileList::kFrameMax);
    // Keeps the text of the item with id kFirstId, "(leer)", to show whenever the list is empty.
    list.CapturePlaceholder(menu);
    list.UpdateMenu(menu);
    EXPECT_EQ(menu.Texts(), (Paths{"&Open...", "(leer)", "", "E&xit"}));
    EXPECT_TRUE(menu.items[1].grayed);

    list.Add("C:\\Windows\\notepad.exe");
    list.UpdateMenu(menu);
    EXPECT_EQ(menu.Texts(), (Paths{"&Open...", "&1 C:\\Windows\\notepad.exe", "", "E&xit"}));
    EXPECT_FALSE(menu.items[1].grayed);

    list.Add("b.dll");
    list.Add("c.dll");
    list.UpdateMenu(menu);
    EXPECT_EQ(menu.Texts(), (Paths{"&Open...", "&1 c.dll", "&2 b.dll", "&3 C:\\Windows\\notepad.exe", "", "E&xit"}));
    // Item ids follow the numbers: the third path has id kFirstId + 2.
    EXPECT_EQ(menu.items[3].id, CRecentFileList::kFirstId + 2);

    // Each call drops whatever entry is first at that moment, so three calls empty the list and
    // the placeholder returns.
    list.OnCommand(CRecentFileList::kFirstId, [](const std::string&) { return false; });
    list.OnCommand(CRecentFileList::kFirstId, [](const std::string&) { return false; });
    list.OnCommand(CRecentFileList::kFirstId, [](const std::string&) { return false; });
    list.UpdateMenu(menu);
    EXPECT_EQ(menu.Texts(), (Paths{"&Open...", "(leer)", "", "E&xit"}));

    for (const char* p : {"1", "2", "3", "4", "5"})
        list.Add(p);
    list.UpdateMenu(menu);
    // The last update showed five items; the cap of 2 keeps "5" and "4", and the next update must
    // remove the other three items.
    list.SetMaxEntries(2);
    list.UpdateMenu(menu);
    EXPECT_EQ(menu.Texts(), (Paths{"&Open...", "&1 5", "&2 4", "", "E&xit"})) << "no stale items";

    FakeMenu bare;
    bare.items = {{57601, "&Open...", false}};
    CRecentFileList other;
    // A menu without an item of id kFirstId leaves the placeholder at its default text.
    other.CapturePlaceholder(bare);
    EXPECT_EQ(other.Placeholder(), "(empty)");
}

}  // namespace
