// The icon view and extraction from one file, with the status bar and the image strip of a
// stand-in frame read back.
#include <gtest/gtest.h>

#include <cstdio>

#include "GuiHost.h"
#include "extraction/ExtractFile_win.h"
#include "resources/resource.h"
#include "extraction/IconView_win.h"
#include "icon_engine/win/ContextMenu_win.h"
#include "icon_engine/win/ResourceModule_win.h"
#include "shell/recent/RecentFiles_win.h"

namespace {

using namespace twtest;

class IconViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tw::SetDefaultResourceLoader(&tw::Win32ResourceLoader());
        view_.Connect(&host_.StatusBar(), &strip_);
        ASSERT_TRUE(strip_.Create(host_.Hwnd()));
        ASSERT_TRUE(view_.Create(host_.Hwnd()));
        host_.ReflectFor(strip_.Hwnd());
        host_.ReflectFor(view_.Hwnd());
        ::MoveWindow(view_.Hwnd(), 0, 0, 880, 400, TRUE);
        ::MoveWindow(strip_.Hwnd(), 0, 400, 880, 200, TRUE);
        view_.Clear();
    }
    void TearDown() override
    {
        tw::SetContextMenuTracker({});
        tw::SetDefaultResourceLoader(nullptr);
    }

    // A module whose group i (id i + 1) holds i + 1 small images.
    std::string TwelveGroups()
    {
        CPeBuilder pe;
        std::uint16_t icon = 1;
        for (std::uint16_t g = 1; g <= 12; ++g) {
            std::vector<std::uint16_t> ids;
            for (int k = 0; k < g; ++k, ++icon) {
                const int size = 16 + 8 * (k % 3);
                pe.AddIcon(icon, MakeBitmapImage(size, size, 4, static_cast<std::uint8_t>(icon)));
                ids.push_back(icon);
            }
            pe.AddGroup(g, ids);
        }
        const std::string path = dir_.File("twelve.dll");
        WriteBytesToFile(path, pe.Build());
        return path;
    }
    std::string Label(int item) const
    {
        char text[260] = {};
        LVITEMA lv = {};
        lv.iSubItem = 0;
        lv.pszText = text;
        lv.cchTextMax = sizeof(text);
        ::SendMessageA(view_.Hwnd(), LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&lv));
        return text;
    }
    void Click(POINT client)
    {
        // The list view waits for the button to come up before it acts on the press.
        const LPARAM at = MAKELPARAM(client.x, client.y);
        ::PostMessageA(view_.Hwnd(), WM_LBUTTONUP, 0, at);
        ::SendMessageA(view_.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        PumpMessages();
    }
    POINT CentreOf(int item) const
    {
        RECT rect = {};
        rect.left = LVIR_ICON;
        ::SendMessageA(view_.Hwnd(), LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&rect));
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    std::string Count() const { return host_.PaneText(tw::CIconView::kCountPane); }
    std::string Path() const { return host_.PaneText(tw::CIconView::kPathPane); }
    int StripCells() const { return static_cast<int>(::SendMessageA(strip_.Hwnd(), LB_GETCOUNT, 0, 0)); }

    CTempDir dir_;
    CGuiHost host_;
    tw::CImageStrip strip_;
    tw::CIconView view_;
};

TEST_F(IconViewTest, ListsIntegerGroupsThenNamedOnesWithTheirLabels)
{
    CPeBuilder pe;
    pe.AddIcon(1, MakeBitmapImage(32, 32, 8)).AddIcon(2, MakeBitmapImage(32, 32, 4));
    pe.AddGroup("ZED", {1}).AddGroup(5, {2}).AddGroup(1, {1, 2});
    const std::string path = dir_.File("order.dll");
    WriteBytesToFile(path, pe.Build());

    ASSERT_TRUE(tw::ExtractFile(view_, &host_.StatusBar(), path));
    ASSERT_EQ(3, view_.ItemCount());
    EXPECT_EQ("order.dll - 1", Label(0));
    EXPECT_EQ("order.dll - 5", Label(1));
    EXPECT_EQ("order.dll - ZED", Label(2));
    EXPECT_EQ(path, Path());
    EXPECT_EQ("1 of 3 icon(s)", Count());
    EXPECT_EQ(2, StripCells());  // group 1 shown, the first item selected
    EXPECT_EQ(path, view_.FirstSelectedPath());

    // The same file again replaces the view; the file table holds the path once.
    ASSERT_TRUE(tw::ExtractFile(view_, &host_.StatusBar(), path));
    EXPECT_EQ(3, view_.ItemCount());
    EXPECT_EQ(1u, tw::CIconFileTable::Instance().Count());

    // Labels come from the group list read when the items were added, not from the file
    // at every repaint: they stay when the file is gone.
    ASSERT_TRUE(::DeleteFileA(path.c_str()));
    EXPECT_EQ("order.dll - 5", Label(1));
    EXPECT_EQ(3, view_.ItemCount());
}

// 65535 groups that all share one directory of 65535 entries: the file's budget lets a few of
// them be read, the rest come back empty at once, and the view is filled promptly.
TEST_F(IconViewTest, AFileOf65535GroupsOnOneDirectoryIsListedPromptly)
{
    const std::string path = dir_.File("many.dll");
    WriteBytesToFile(path, MakeSharedGroupsModule(0xFFFF, false, MakeSharedGroupDirectory(0xFFFF, 0),
                                                  MakeBitmapImage(16, 16, 4)));
    const DWORD start = ::GetTickCount();
    ASSERT_TRUE(view_.AddFile(path, tw::kClassAll));
    PumpMessages();
    const DWORD elapsed = ::GetTickCount() - start;
    EXPECT_EQ(view_.ItemCount(), 4);
    // Hours before; a generous bound for a loaded machine.
    EXPECT_LT(elapsed, 15000u);
}

TEST_F(IconViewTest, AnIconFileIsOneItemNamedAfterTheFile)
{
    const std::string path = dir_.File("Globe.ico");
    WriteBytesToFile(path, MakeIcoFile({MakeBitmapImage(16, 16, 4), MakeBitmapImage(32, 32, 32)}));
    ASSERT_TRUE(tw::ExtractFile(view_, &host_.StatusBar(), path));
    ASSERT_EQ(1, view_.ItemCount());
    EXPECT_EQ("Globe", Label(0));
    EXPECT_EQ("1 of 1 icon(s)", Count());
    EXPECT_EQ(2, StripCells());
}

TEST_F(IconViewTest, CountTextsFollowTheViewAndTheSelection)
{
    EXPECT_EQ("no available icons", Count());
    EXPECT_EQ("", Path());
    ASSERT_TRUE(view_.AddFile(TwelveGroups(), tw::kClassAll));
    EXPECT_EQ("12 icon(s)", Count());
    EXPECT_EQ(nullptr, host_.StatusBar().GetPaneIcon(tw::CIconView::kCountPane));
    EXPECT_EQ(0, StripCells());

    Click(CentreOf(3));
    EXPECT_EQ("4 of 12 icon(s)", Count());
    EXPECT_NE(nullptr, host_.StatusBar().GetPaneIcon(tw::CIconView::kCountPane));
    EXPECT_EQ(4, StripCells());

    // Clicking empty space takes the selection away but leaves what was shown.
    RECT client = {};
    ::GetClientRect(view_.Hwnd(), &client);
    Click({client.right - 5, client.bottom - 5});
    EXPECT_FALSE(view_.HasSelection());
    EXPECT_EQ("4 of 12 icon(s)", Count());
    EXPECT_EQ(4, StripCells());

    view_.Clear();
    EXPECT_EQ("no available icons", Count());
    EXPECT_EQ(0, view_.ItemCount());
    EXPECT_EQ(0, StripCells());
    EXPECT_EQ(0u, tw::CIconFileTable::Instance().Count());
}

TEST_F(IconViewTest, FilesWithoutListableGroups)
{
    const std::string text = dir_.File("notes.txt");
    WriteBytesToFile(text, Bytes{'h', 'e', 'l', 'l', 'o', '\r', '\n'});
    CPeBuilder pe;
    pe.AddIcon(1, MakeBitmapImage(32, 32, 16)).AddIcon(2, MakeBitmapImage(16, 16, 16));
    pe.AddGroup(1, {1, 2}).AddGroup(2, {2});
    const std::string sixteen = dir_.File("sixteen.dll");
    WriteBytesToFile(sixteen, pe.Build());

    // A file with no group at all leaves the view and the panes as they were.
    const struct {
        std::string path;
        bool result;
        const char* count;
        std::string shownPath;
    } cases[] = {
        {text, false, "no available icons", ""},
        {sixteen, true, "0 icon(s)", sixteen},  // groups of 16-bit images only are left out
        {dir_.File("missing.dll"), false, "0 icon(s)", sixteen},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, tw::ExtractFile(view_, &host_.StatusBar(), c.path)) << c.path;
        EXPECT_EQ(0, view_.ItemCount()) << c.path;
        EXPECT_EQ(c.count, Count()) << c.path;
        EXPECT_EQ(c.shownPath, Path()) << c.path;
        EXPECT_EQ(0, StripCells()) << c.path;
    }
}

TEST_F(IconViewTest, ContextMenuCopiesTheSourcePathAndPassesOtherCommandsOn)
{
    const std::string path = TwelveGroups();
    ASSERT_TRUE(tw::ExtractFile(view_, &host_.StatusBar(), path));
    std::vector<UINT> offered;
    UINT answer = ID_COPY_FILE_PATH;
    tw::SetContextMenuTracker([&](HMENU popup, HWND, POINT) {
        offered.clear();
        for (int i = 0; i < ::GetMenuItemCount(popup); ++i)
            offered.push_back(::GetMenuItemID(popup, i));
        return answer;
    });
    POINT screen = CentreOf(0);
    ::ClientToScreen(view_.Hwnd(), &screen);
    ::SendMessageA(view_.Hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view_.Hwnd()),
                   MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ((std::vector<UINT>{ID_LOCATE, ID_OTHER_FILES, 0, ID_EXPORT, ID_EXPORT_ALL, ID_EXPORT_ALL_PNG, 0,
                                 ID_COPY_FILE_PATH}),
              offered);
    const Bytes text = ReadClipboard(CF_TEXT);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(path, std::string(reinterpret_cast<const char*>(text.data())));

    answer = ID_LOCATE;
    ::SendMessageA(view_.Hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view_.Hwnd()),
                   MAKELPARAM(screen.x, screen.y));
    MSG posted = {};
    EXPECT_TRUE(::PeekMessageA(&posted, host_.Hwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(static_cast<WORD>(ID_LOCATE), LOWORD(posted.wParam));
}

TEST_F(IconViewTest, ARecentFileDeletedMeanwhileIsDroppedWhenChosen)
{
    const std::string kept = TwelveGroups();
    const std::string gone = dir_.File("gone.dll");
    CopyFileA(kept.c_str(), gone.c_str(), FALSE);
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuA(popup, MF_STRING | MF_GRAYED, ID_RECENT_FIRST, "(empty)");
    tw::CRecentFiles recent;
    recent.AttachMenu(popup);
    recent.Add(kept);
    recent.Add(gone);  // most recent: the first item
    ASSERT_TRUE(::DeleteFileA(gone.c_str()));

    auto extract = [&](const std::string& path) { return tw::ExtractFile(view_, &host_.StatusBar(), path); };
    recent.OnCommand(ID_RECENT_FIRST, extract);
    EXPECT_EQ(std::vector<std::string>{kept}, recent.List().Entries());
    EXPECT_EQ(0, view_.ItemCount());
    EXPECT_EQ("no available icons", Count());

    recent.OnCommand(ID_RECENT_FIRST, extract);
    EXPECT_EQ(std::vector<std::string>{kept}, recent.List().Entries());
    EXPECT_EQ("1 of 12 icon(s)", Count());
    ::DestroyMenu(popup);
}

// Three copies of one module: the distinct view folds them, a search and a size narrow the
// rows, and the count pane says how many of the listed groups are shown.
TEST_F(IconViewTest, DistinctSearchAndSizeChooseTheRowsShown)
{
    const std::string first = TwelveGroups();
    for (const char* name : {"b.dll", "c.dll"})
        ASSERT_TRUE(::CopyFileA(first.c_str(), dir_.File(name).c_str(), FALSE));
    for (const std::string& path : {first, dir_.File("b.dll"), dir_.File("c.dll")})
        ASSERT_TRUE(view_.AddFile(path, tw::kClassAll));
    ASSERT_EQ(36, view_.ItemCount());

    const struct {
        bool distinct;
        const char* search;
        std::int32_t size;
        int shown;
    } cases[] = {
        {true, "", 0, 12},
        {false, "- 1", 0, 12},   // groups 1, 10, 11 and 12 of each file
        {false, "C.DLL", 0, 12},  // any letter case, the file's name
        {false, "", 24, 33},     // group 1 has only a 16 x 16 image
        {true, "- 1", 24, 3},
    };
    for (const auto& c : cases) {
        tw::SShowOptions options;
        options.distinct = c.distinct;
        options.search = c.search;
        options.filter.size = c.size;
        view_.SetShowOptions(options);
        EXPECT_EQ(c.shown, view_.ItemCount()) << c.search << " " << c.size;
        EXPECT_EQ(std::to_string(c.shown) + " of 36 icon(s) shown", Count()) << c.search << " " << c.size;
    }
    tw::SShowOptions distinct;
    distinct.distinct = true;
    view_.SetShowOptions(distinct);
    EXPECT_EQ("twelve.dll - 1 (\xD7" "3)", Label(0));
    view_.SelectItem(1);
    EXPECT_EQ(dir_.File("twelve.dll"), view_.FirstSelectedPath());
    EXPECT_EQ(2, StripCells());

    // The group selected stays selected in its row among all of them.
    view_.SetShowOptions(tw::SShowOptions());
    EXPECT_EQ(36, view_.ItemCount());
    EXPECT_EQ("36 icon(s)", Count());
    EXPECT_EQ(dir_.File("twelve.dll"), view_.FirstSelectedPath());
    EXPECT_EQ("b.dll - 1", Label(12));
}

}  // namespace
