// Files dropped on the main window are read as "Extract from File" reads them.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>
#include <vector>

#include "tests/extraction_gui/GuiHost.h"
#include "tests/shell/frame/FrameFixture.h"

namespace {

using namespace twtest;

// The recent-files key is deleted before and after each test, so Recent() starts empty and nothing
// is left for other tests.
constexpr char kRecentKey[] = "SOFTWARE\\Vexmoor\\Tarnwick\\Mru";

// The drop handle the shell hands a window: DROPFILES and a double-NUL-ended name list.
HDROP MakeDrop(const std::vector<std::string>& paths)
{
    // Each path gets its own NUL, then one more NUL ends the list: {"a", "b"} gives "a\0b\0\0", 5
    // bytes.
    std::string names;
    for (const std::string& path : paths)
        names += path + '\0';
    names += '\0';
    // GHND allocates zeroed memory, so the point, fNC and fWide fields stay zero and the names are
    // read as ANSI.
    HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
    auto* header = static_cast<DROPFILES*>(::GlobalLock(memory));
    // pFiles is the offset of the name list from the start of the header, which here follows it
    // directly.
    header->pFiles = sizeof(DROPFILES);
    memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), names.size());
    ::GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

class DropFilesTest : public frametest::FrameTest {
protected:
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kRecentKey);
        frametest::FrameTest::SetUp();
        OpenFrame();
        CPeBuilder pe;
        // Two groups of one icon each make the two items the view is expected to show.
        pe.AddIcon(1, MakeBitmapImage(32, 32, 8)).AddIcon(2, MakeBitmapImage(16, 16, 4)).AddGroup(1, {1}).AddGroup(2, {2});
        library_ = dir_.File("dropped.dll");
        WriteBytesToFile(library_, pe.Build());
        text_ = dir_.File("notes.txt");
        // Two bytes of text, a file without any icons.
        WriteBytesToFile(text_, Bytes{'n', 'o'});
    }
    void TearDown() override
    {
        frametest::FrameTest::TearDown();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kRecentKey);
    }
    void Drop(const std::vector<std::string>& paths)
    {
        ::SendMessageA(frame_->Hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
        Pump();
    }
    int ViewItems()
    {
        return static_cast<int>(::SendMessageA(frame_->IconViewPane().Window(), LVM_GETITEMCOUNT, 0, 0));
    }
    const std::vector<std::string>& Recent() { return frame_->RecentFiles().List().Entries(); }

    CTempDir dir_;
    std::string library_;
    std::string text_;
};

TEST_F(DropFilesTest, TheWindowAcceptsFiles)
{
    EXPECT_TRUE(::GetWindowLongA(frame_->Hwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

TEST_F(DropFilesTest, ADroppedFileIsReadAndRemembered)
{
    Drop({library_});
    EXPECT_EQ(ViewItems(), 2);
    EXPECT_EQ(Recent(), std::vector<std::string>{library_});
}

TEST_F(DropFilesTest, OfSeveralFilesOnlyTheFirstIsRead)
{
    // With the text file first, nothing is read or remembered, although a library follows.
    Drop({text_, library_});
    EXPECT_EQ(ViewItems(), 0);
    EXPECT_TRUE(Recent().empty());
    // With the library first, it is read and the trailing text file is ignored.
    Drop({library_, text_});
    EXPECT_EQ(ViewItems(), 2);
    EXPECT_EQ(Recent(), std::vector<std::string>{library_});
}

TEST_F(DropFilesTest, ADroppedFolderOrFileWithoutIconsLeavesTheViewAsItIs)
{
    Drop({library_});
    // Neither the folder nor the text file changes the two items, and neither is added to the one
    // recent entry.
    Drop({dir_.Path()});
    EXPECT_EQ(ViewItems(), 2);
    Drop({text_});
    EXPECT_EQ(ViewItems(), 2);
    EXPECT_EQ(Recent().size(), 1u);
}

}  // namespace
