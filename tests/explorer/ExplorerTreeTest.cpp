// The explorer pane in the real frame: what it lists, expanding and collapsing, what a
// selection extracts, the start path, Locate.
#include <gtest/gtest.h>

#include <algorithm>

#include "ExplorerFixture.h"
#include "resources/resource.h"
#include "shell/frame/FrameExtraction.h"
#include "tests/support/WinProcess.h"

namespace explorertest {
namespace {

using namespace twtest;

// Paths are compared without regard to letter case, as the file system treats them, so a path read
// back from the tree or the status bar matches dir_'s spelling in any case.
bool SamePath(const std::string& a, const std::string& b)
{
    return ::lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// Takes the names by value and returns them sorted, so a listing can be checked against a fixed
// list whatever order the tree keeps.
std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

class ExplorerTreeTest : public ExplorerTest {
protected:
    // a.DLL, b.txt, c.ico, hidden d.exe, e.mun and a folder "sub".
    void WriteFixtureFolder()
    {
        // The upper-case extension is expected in the listing, so the tree must match file
        // extensions without regard to case.
        WriteBytesToFile(dir_.File("a.DLL"), Module());
        // A text file holds no icons and is expected to be left out of the listing.
        WriteBytesToFile(dir_.File("b.txt"), Bytes{'t', 'e', 'x', 't'});
        WriteBytesToFile(dir_.File("c.ico"), MakeIcoFile({MakeBitmapImage(16, 16, 4)}));
        // d.exe is a module but is hidden on the next line; the listing test expects it to be
        // absent.
        WriteBytesToFile(dir_.File("d.exe"), Module());
        ::SetFileAttributesA(dir_.File("d.exe").c_str(), FILE_ATTRIBUTE_HIDDEN);
        // e.mun is expected in the listing next to the .DLL and .ico files.
        WriteBytesToFile(dir_.File("e.mun"), Module());
        ::CreateDirectoryA(dir_.File("sub").c_str(), nullptr);
    }
    // Messages for at least ms milliseconds: the tree's keyboard timer runs in them.
    void PumpFor(DWORD ms)
    {
        // GetTickCount differences are taken with unsigned subtraction, so the wait still ends if
        // the tick count wraps past zero. Because Pump runs after each 20 ms sleep, the loop can
        // run past ms by up to one sleep and one pump.
        const DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < ms) {
            ::Sleep(20);
            Pump();
        }
    }
};

TEST_F(ExplorerTreeTest, ListsFoldersAndTheFilesIconsComeFrom)
{
    WriteFixtureFolder();
    OpenFrame();
    const HTREEITEM root = Root();
    ASSERT_NE(root, nullptr);
    // The window style must carry every bit of this mask; masking the style first lets other style
    // bits be set as well.
    EXPECT_EQ(::GetWindowLongA(Tree().Hwnd(), GWL_STYLE) & 0x50010027, 0x50010027);
    // Virtual items of My Computer (the control panel) are left out; drives are listed.
    const std::vector<HTREEITEM> drives = Children(root);
    EXPECT_FALSE(drives.empty());
    // Every drive listed under the root must resolve to a non-empty file-system path.
    for (HTREEITEM drive : drives)
        EXPECT_FALSE(PathOf(drive).empty());

    // Locate expands the tree down to the folder and selects it, so Selected() returns the
    // folder's item.
    Tree().Locate(dir_.Path());
    const HTREEITEM folder = Selected();
    EXPECT_TRUE(SamePath(PathOf(folder), dir_.Path())) << PathOf(folder);
    // Of the six fixture entries, b.txt and the hidden d.exe are left out, which leaves four.
    EXPECT_EQ(Sorted(ChildNames(folder)), (std::vector<std::string>{"a.DLL", "c.ico", "e.mun", "sub"}));
}

TEST_F(ExplorerTreeTest, CollapsingDropsTheChildrenSoTheNextExpansionSeesNewFiles)
{
    WriteFixtureFolder();
    OpenFrame();
    Tree().Locate(dir_.Path());
    const HTREEITEM folder = Selected();
    ASSERT_EQ(ChildNames(folder).size(), 4u);

    // VK_LEFT collapses the selected, expanded folder; the next check expects its child items to
    // be gone, not just hidden.
    Key(VK_LEFT);
    EXPECT_TRUE(Children(folder).empty());
    WriteBytesToFile(dir_.File("f.dll"), Module());
    // VK_RIGHT expands the folder again and reads it from disk, which picks up f.dll, written
    // while the folder was collapsed.
    Key(VK_RIGHT);
    EXPECT_EQ(Sorted(ChildNames(folder)), (std::vector<std::string>{"a.DLL", "c.ico", "e.mun", "f.dll", "sub"}));
}

TEST_F(ExplorerTreeTest, SelectingAFileFillsTheViewAndAFolderLeavesItAsItIs)
{
    WriteFixtureFolder();
    OpenFrame();
    // Locating a file selects its item but does not extract it, so the view stays empty.
    Tree().Locate(dir_.File("a.DLL"));
    const HTREEITEM file = Selected();
    const HTREEITEM folder = Parent(file);
    EXPECT_EQ(ViewItems(), 0) << "Locate does not extract";

    // Selecting a folder before any file has been read leaves the view empty and the path pane
    // blank.
    Select(folder);
    EXPECT_EQ(ViewItems(), 0);
    EXPECT_EQ(Pane(1), "");

    // Selecting each module replaces the view with its one icon group and selects that icon, so
    // the count pane reads "1 of 1" for both files.
    for (const char* name : {"a.DLL", "e.mun"}) {
        Select(ChildNamed(folder, name));
        EXPECT_EQ(ViewItems(), 1) << name;
        EXPECT_EQ(ViewSelection(), 0) << name;
        EXPECT_EQ(Pane(2), "1 of 1 icon(s)") << name;
    }
    // Selecting the folder again keeps the icons and path of the last file read, e.mun.
    Select(folder);
    EXPECT_EQ(ViewItems(), 1) << "choosing a folder to move on keeps the icons";
    EXPECT_EQ(Pane(2), "1 of 1 icon(s)");
    EXPECT_TRUE(SamePath(Pane(1), dir_.File("e.mun"))) << Pane(1);
    EXPECT_EQ(Pane(0), "Ready");
    EXPECT_TRUE(frame_->RecentFiles().List().Entries().empty()) << "browsing leaves the recent files alone";
}

TEST_F(ExplorerTreeTest, KeyboardBrowsingExtractsOnceTheSelectionRests)
{
    // Four modules give four sibling items below the folder, so four Down presses from the folder
    // end on 4.dll.
    for (const char* name : {"1.dll", "2.dll", "3.dll", "4.dll"})
        WriteBytesToFile(dir_.File(name), Module());
    OpenFrame();
    Tree().Locate(dir_.File("1.dll"));
    // The folder is selected first so that pane 1 holds the folder's path; an early extraction
    // would show up as a change from it.
    Select(Parent(Selected()));
    const std::string folderPath = Pane(1);

    for (int i = 0; i < 4; ++i)
        Key(VK_DOWN);
    // A single pump right after the keys runs pending messages but lasts far less than
    // kKeyboardSettleMs.
    Pump();
    EXPECT_EQ(Pane(1), folderPath) << "nothing is read while the keys are still moving";
    // Three settle periods leave room for the keyboard timer to fire despite the pump's
    // granularity; only the item where the selection rests, 4.dll, is extracted.
    PumpFor(3 * tw::CExplorerTree::kKeyboardSettleMs);
    EXPECT_TRUE(SamePath(Pane(1), dir_.File("4.dll"))) << Pane(1);
    EXPECT_EQ(ViewItems(), 1);
}

TEST_F(ExplorerTreeTest, StartPathOpensTheTreeAndClosingStoresTheSelectedItemsFolder)
{
    ::CreateDirectoryA(dir_.File("Tools").c_str(), nullptr);
    ::CreateDirectoryA(dir_.File("Tools\\Icons").c_str(), nullptr);
    // The start path ends in a backslash; the tree opens on Tools itself, selected and expanded.
    SetStartPath(dir_.File("Tools\\"));
    OpenFrame();
    EXPECT_TRUE(SamePath(PathOf(Selected()), dir_.File("Tools"))) << PathOf(Selected());
    EXPECT_TRUE(::SendMessageA(Tree().Hwnd(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(Selected()), TVIS_EXPANDED) &
                TVIS_EXPANDED);

    Tree().Locate(dir_.File("Tools\\Icons"));
    CloseFrame();
    std::vector<BYTE> stored;
    // The stored bytes are read as a C string, so the value must be stored with its terminating
    // null.
    ASSERT_TRUE(ReadUserValue(frametest::kSettingsKey, "StartPath", stored));
    EXPECT_TRUE(SamePath(reinterpret_cast<const char*>(stored.data()), dir_.File("Tools\\")));
}

TEST_F(ExplorerTreeTest, AStartPathThatHasGoneOpensItsNearestExistingParent)
{
    // Neither Gone nor Deeper exists, so the tree falls back to dir_ itself, the nearest existing
    // ancestor.
    SetStartPath(dir_.File("Gone\\Deeper\\"));
    OpenFrame();
    EXPECT_TRUE(SamePath(PathOf(Selected()), dir_.Path())) << PathOf(Selected());
}

TEST_F(ExplorerTreeTest, LocateFindsTheSelectedIconsFileAndLeavesTheViewAlone)
{
    for (const char* folder : {"one", "one\\two", "one\\two\\three"})
        ::CreateDirectoryA(dir_.File(folder).c_str(), nullptr);
    const std::string deep = dir_.File("one\\two\\three\\deep.dll");
    WriteBytesToFile(deep, Module());
    OpenFrame();
    // ExtractFile lists deep.dll's single group with its icon selected; ID_LOCATE follows that
    // icon's file three folders down.
    ASSERT_TRUE(frame_->ExtractFile(deep));
    Pump();

    SendCommand(ID_LOCATE);
    EXPECT_TRUE(SamePath(PathOf(Selected()), deep)) << PathOf(Selected());
    // Locate also moves keyboard focus to the tree.
    EXPECT_EQ(::GetFocus(), Tree().Hwnd());
    EXPECT_EQ(ViewItems(), 1);
    EXPECT_EQ(ViewSelection(), 0);
    EXPECT_EQ(Pane(1), deep);

    // Without a selected icon the tree's root is selected.
    frame_->Extraction()->View().Clear();
    // With the view cleared no icon is selected, so Locate falls back to the tree's root.
    SendCommand(ID_LOCATE);
    EXPECT_EQ(Selected(), Root());
}

}  // namespace
}  // namespace explorertest
