// Extraction in the real main frame: "Extract from File..." with its Open dialog, the
// recent files, the panes filled from Wine's own shell32.dll.
#include <cstdlib>

#include <gtest/gtest.h>

#include "GuiHost.h"
#include "extraction/ExtractFile_win.h"
#include "resources/resource.h"
#include "shell/ProductIdentity.h"
#include "tests/shell/frame/FrameFixture.h"

namespace {

using namespace twtest;

constexpr UINT kFileNameCombo = 0x47C;  // cmb13
constexpr UINT kFileNameEdit = 0x480;   // edt1
constexpr UINT kFilterCombo = 0x470;    // cmb1
constexpr const char* kRecentKey = tw::product::kRecentFilesKeyPath;

// The recent-files key is cleared before the frame opens and again after it closes. The frame
// therefore loads an empty list, and whatever it saved on closing is removed.
class FrameExtractTest : public frametest::FrameTest {
protected:
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kRecentKey);
        frametest::FrameTest::SetUp();
        OpenFrame();
    }
    void TearDown() override
    {
        frametest::FrameTest::TearDown();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kRecentKey);
    }

    HWND View() { return frame_->IconViewPane().Window(); }
    HWND Strip() { return frame_->ImageStripPane().Window(); }
    int ViewItems() { return static_cast<int>(::SendMessageA(View(), LVM_GETITEMCOUNT, 0, 0)); }
    std::string Pane(int id) { return frame_->StatusBar().GetPaneText(id); }
    // Returns a reference into the frame's list, so a test that compares before and after a change
    // must keep a copy, as before is kept below.
    const std::vector<std::string>& Recent() { return frame_->RecentFiles().List().Entries(); }

    // Runs "Extract from File...", types name into the Open dialog and confirms it; the
    // dialog's filter texts are handed back.
    std::vector<std::string> ExtractThroughDialog(const std::string& name)
    {
        // The filter texts are read before the name is typed. OK is posted, so the dialog handles
        // it after this callback returns. SendCommand returns only once the command, including the
        // extraction, has finished, so callers can check the results straight away.
        std::vector<std::string> filters;
        frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
            HWND combo = ::GetDlgItem(dialog, kFilterCombo);
            for (int i = 0; i < ::SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
                char text[260] = {};
                ::SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                filters.push_back(text);
            }
            ::SetDlgItemTextA(dialog, kFileNameCombo, name.c_str());
            ::SetDlgItemTextA(dialog, kFileNameEdit, name.c_str());
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
        });
        SendCommand(ID_EXTRACT_FILE);
        return filters;
    }

    CTempDir dir_;
};

TEST_F(FrameExtractTest, ShellLibraryFillsTheViewAndShowsTheFirstIconsImages)
{
    // Wine's shell32.dll has well over 100 groups. After a pump, the first icon is selected in
    // both the view and the strip, so pane 2 reads "1 of N icon(s)", where N is the item count.
    const std::string path = WineSystemFile("shell32.dll");
    ASSERT_TRUE(frame_->ExtractFile(path));
    Pump();
    const int items = ViewItems();
    EXPECT_GT(items, 100);
    EXPECT_EQ("1 of " + std::to_string(items) + " icon(s)", Pane(2));
    EXPECT_EQ(path, Pane(1));
    EXPECT_GT(::SendMessageA(Strip(), LB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(frame_->IconViewPane().HasSelection());
    EXPECT_TRUE(frame_->ImageStripPane().HasSelection());
}

TEST_F(FrameExtractTest, OpenDialogAddsTheDefaultExtensionAndOnlySuccessEntersTheRecentFiles)
{
    CPeBuilder pe;
    pe.AddIcon(1, MakeBitmapImage(32, 32, 8)).AddGroup(1, {1});
    // The file on disk has an upper-case extension, while the name typed into the dialog has none,
    // so the recent entry is matched with lstrcmpiA.
    const std::string library = dir_.File("fixture.DLL");
    WriteBytesToFile(library, pe.Build());

    const std::vector<std::string> filters = ExtractThroughDialog(dir_.File("fixture"));
    EXPECT_EQ((std::vector<std::string>{"Programs (*.DLL;*.EXE;*.CPL;*.DRV;*.OCX;*.SCR;*.ICL)",
                                        "Icons & Libraries (*.ICO;*.ICL)", "All Files (*.*)"}),
              filters);
    // The name gains the default extension (Wine writes it in lower case).
    ASSERT_EQ(1u, Recent().size());
    EXPECT_EQ(0, ::lstrcmpiA(library.c_str(), Recent().front().c_str())) << Recent().front();
    EXPECT_EQ(1, ViewItems());
    EXPECT_EQ("1 of 1 icon(s)", Pane(2));
    const std::vector<std::string> before = Recent();

    // The path pane and the count are taken before the failing extraction, to show that it changes
    // neither.
    const std::string shownPath = Pane(1);
    const std::string text = dir_.File("notes.txt");
    WriteBytesToFile(text, Bytes{'n', 'o', ' ', 'i', 'c', 'o', 'n', 's'});
    ExtractThroughDialog(text);
    EXPECT_EQ(before, Recent());
    EXPECT_EQ(1, ViewItems()) << "a file without icons does not replace what is shown";
    EXPECT_EQ("1 of 1 icon(s)", Pane(2));
    EXPECT_EQ(shownPath, Pane(1));
    // Pane 0 names the file by its base name only; the full path stays in pane 1.
    EXPECT_EQ("notes.txt is not a module, 16-bit library or icon file.", Pane(0));
}

TEST_F(FrameExtractTest, ARecentFileDeletedMeanwhileIsDroppedWhenChosen)
{
    CPeBuilder pe;
    pe.AddIcon(1, MakeBitmapImage(16, 16, 4)).AddGroup(3, {1});
    const std::string kept = dir_.File("kept.dll");
    const std::string gone = dir_.File("gone.dll");
    WriteBytesToFile(kept, pe.Build());
    WriteBytesToFile(gone, pe.Build());
    // gone is added last, so it is the most recent entry and the one ID_RECENT_FIRST picks.
    frame_->RecentFiles().Add(kept);
    frame_->RecentFiles().Add(gone);
    ASSERT_TRUE(::DeleteFileA(gone.c_str()));

    SendCommand(ID_RECENT_FIRST);  // the most recent entry
    // Choosing the deleted file drops it from the list and leaves the still-empty view showing "no
    // available icons"; the next choice then reaches kept, which loads its one group.
    EXPECT_EQ(std::vector<std::string>{kept}, Recent());
    EXPECT_EQ(0, ViewItems());
    EXPECT_EQ("no available icons", Pane(2));

    SendCommand(ID_RECENT_FIRST);
    EXPECT_EQ(std::vector<std::string>{kept}, Recent());
    EXPECT_EQ(1, ViewItems());
}

TEST_F(FrameExtractTest, ASocketIsNamedNoRegularFile)
{
    // The X display the Wine tests draw on listens on a Unix socket, seen through Z:.
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY such as ":99.0" yields number "99.0". The screen part after the dot is dropped,
    // which gives Z:\tmp\.X11-unix\X99. If there is no display, or the socket is missing, the test
    // is skipped.
    const std::string number = display && display[0] == ':' ? std::string(display + 1) : std::string();
    const std::string socket = "Z:\\tmp\\.X11-unix\\X" + number.substr(0, number.find('.'));
    if (number.empty() || ::GetFileAttributesA(socket.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no X display socket";
    EXPECT_FALSE(frame_->ExtractFile(socket));
    EXPECT_EQ("X" + number.substr(0, number.find('.')) + " is not a regular file.", Pane(0));
}

TEST_F(FrameExtractTest, AFailedExtractionSaysWhyAndLeavesTheViewAndTheRecentFilesAlone)
{
    CPeBuilder shown;
    shown.AddIcon(1, MakeBitmapImage(16, 16, 4)).AddGroup(1, {1});
    const std::string shownPath = dir_.File("shown.dll");
    WriteBytesToFile(shownPath, shown.Build());
    CPeBuilder bare;
    bare.AddIcon(1, MakeBitmapImage(16, 16, 4));  // an image, but no icon group
    const std::string noIcons = dir_.File("bare.dll");
    WriteBytesToFile(noIcons, bare.Build());
    const std::string noResources = dir_.File("plain.dll");
    WriteBytesToFile(noResources, CPeBuilder().Build());
    const std::string oldLibrary = dir_.File("strings.icl");
    WriteBytesToFile(oldLibrary, CNeBuilder().Build());
    const std::string text = dir_.File("notes.txt");
    WriteBytesToFile(text, Bytes{'n', 'o', 'n', 'e'});
    const std::string missingIcon = dir_.File("missing.ico");
    // Each case is added to the recent list and chosen at once. The frame must give the reason in
    // pane 0, keep shown.dll with its one icon, and drop the entry, so the list is empty again
    // after every case.
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        // The file by its name: the path pane beside shows the whole path.
        {dir_.File("missing.dll"), "missing.dll was not found."},
        {missingIcon, "missing.ico was not found."},
        {text, "notes.txt is not a module, 16-bit library or icon file."},
        {noIcons, "bare.dll holds no icons."},
        {noResources, "plain.dll holds no icons."},
        {oldLibrary, "strings.icl holds no icons."},
    };
    // shown.dll is extracted first, so each failing case can show that it stays on screen.
    ASSERT_TRUE(frame_->ExtractFile(shownPath));
    for (const auto& c : cases) {
        frame_->RecentFiles().Add(c.path);
        SendCommand(ID_RECENT_FIRST);  // the entry just added
        EXPECT_EQ(c.reason, Pane(0)) << c.path;
        EXPECT_EQ(shownPath, Pane(1)) << c.path;
        EXPECT_EQ(1, ViewItems()) << c.path;
        EXPECT_EQ("1 of 1 icon(s)", Pane(2)) << c.path;
        EXPECT_TRUE(Recent().empty()) << c.path;
    }
    // The next prompt replaces the reason, and so does the next file.
    ::SendMessageA(frame_->Hwnd(), WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ("Ready", Pane(0));
    // The text file fails, so pane 0 holds a reason; the successful extraction that follows must
    // put Ready back.
    frame_->ExtractFile(text);
    ASSERT_NE("Ready", Pane(0));
    ASSERT_TRUE(frame_->ExtractFile(WineSystemFile("shell32.dll")));
    EXPECT_EQ("Ready", Pane(0));
}

}  // namespace
