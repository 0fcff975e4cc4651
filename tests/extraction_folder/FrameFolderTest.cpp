// "Extract from Folder..." in the real main frame: the dialog opens with the frame busy,
// fills the frame's icon view, and the program's exit during a scan ends it cleanly.
#include "tests/extraction_folder/FolderDialogHost.h"
#include "tests/shell/frame/FrameFixture.h"

#include "resources/resource.h"

using namespace twtest;

namespace foldertest {
namespace {

// Runs the folder dialog inside the real main frame. Each test gets its own fixture tree, and the
// frame is opened only after the base fixture's setup.
class FrameFolderTest : public frametest::FrameTest {
protected:
    void SetUp() override
    {
        frametest::FrameTest::SetUp();
        OpenFrame();
    }
    // Drives the dialog as a user would. It sets the folder text, sends the edit notification,
    // then sends a click for whatever button DM_GETDEFID names. Because the click is sent rather
    // than posted, the scan has ended when Start returns, and the callers read its results at
    // once.
    static void Start(HWND dialog, const std::string& folder)
    {
        HWND combo = ::GetDlgItem(dialog, IDC_FOLDER_COMBO);
        ::SetWindowTextA(combo, folder.c_str());
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FOLDER_COMBO, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(combo));
        // Enter in the folder field presses the default button.
        const UINT start = LOWORD(::SendMessageA(dialog, DM_GETDEFID, 0, 0));
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(start, BN_CLICKED), 0);
    }
    // Asks the frame's list control for its item count directly.
    int ViewItems() const
    {
        return static_cast<int>(::SendMessageA(frame_->IconViewPane().Window(), LVM_GETITEMCOUNT, 0, 0));
    }

    SFixtureTree tree_;
};

// The callback runs while the dialog is open, so the frame's busy state is read during that time.
// Cancel is posted, so the dialog closes only once control returns to its loop. Five icons are
// expected: a.dll's two groups, plus b.ico, c.dll and d.ico. The hidden file and the hidden
// folder's e.ico add none, and notes.txt has no group.
TEST_F(FrameFolderTest, ExtractFromFolderFillsTheIconViewWhileTheFrameIsBusy)
{
    std::string title;
    bool busy = false;
    std::string status;
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        char text[100] = {};
        ::GetWindowTextA(dialog, text, sizeof(text));
        title = text;
        busy = frame_->IsBusy();
        Start(dialog, tree_.root);
        ::GetWindowTextA(::GetDlgItem(dialog, IDW_STATUS_BAR), text, sizeof(text));
        status = text;
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    SendCommand(ID_EXTRACT_FOLDER);
    EXPECT_EQ(title, "Extract icon from folder");
    EXPECT_TRUE(busy);
    EXPECT_FALSE(frame_->IsBusy());
    EXPECT_EQ(status, "[5 icon(s) found]");
    EXPECT_EQ(ViewItems(), 5);
    // Pane 1 shows the scanned folder and pane 2 the count.
    EXPECT_EQ(frame_->StatusBar().GetPaneText(1), tree_.root);
    EXPECT_EQ(frame_->StatusBar().GetPaneText(2), "5 icon(s)");
}

// WM_CLOSE is posted before the scan starts, so it waits in the queue until the scan's pump
// dispatches it mid-walk. The frame then closes during the scan, and a WM_QUIT carrying exit code
// 1 is left in the queue.
TEST_F(FrameFolderTest, ClosingTheProgramDuringAScanEndsItAndTheProgram)
{
    HWND frame = frame_->Hwnd();
    frametest::WhenDialogOpens(frame, [&](HWND dialog) {
        ::PostMessageA(frame, WM_CLOSE, 0, 0);  // handled by the scan's pump after the first entry
        Start(dialog, tree_.root);
    });
    SendCommand(ID_EXTRACT_FOLDER);
    EXPECT_FALSE(::IsWindow(frame));
    MSG msg = {};
    // PM_REMOVE takes the WM_QUIT out, so it does not end a later message loop in the test
    // process.
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
}

// A path handed over by a second start while the scan runs would clear the view under it:
// it is opened after the scan, whose count stays right.
TEST_F(FrameFolderTest, APathForwardedDuringAScanIsOpenedAfterIt)
{
    // One image under three groups, so opening this file shows 3 items, easy to tell from the
    // scan's 1.
    const std::string forwarded = tree_.dir.File("forwarded.dll");
    CPeBuilder pe;
    pe.AddIcon(1, MakeBitmapImage(32, 32, 4)).AddGroup(1, {1}).AddGroup(2, {1}).AddGroup(3, {1});
    WriteBytesToFile(forwarded, pe.Build());
    // Scanning only this folder gives exactly 1 item.
    const std::string root = tree_.root + "one";  // b.ico alone
    std::string status;
    int itemsAfterScan = -1;
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        // Posted before Start, so the scan's pump dispatches it while the scan is running. The
        // checks below show that the scan keeps its own count and view, and that the open waits
        // until the scan is over.
        PostCall([&] { frame_->OpenPath(forwarded); });  // runs inside the scan's pump
        Start(dialog, root);
        char text[100] = {};
        ::GetWindowTextA(::GetDlgItem(dialog, IDW_STATUS_BAR), text, sizeof(text));
        status = text;
        itemsAfterScan = ViewItems();
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    SendCommand(ID_EXTRACT_FOLDER);
    EXPECT_EQ(status, "[1 icon(s) found]");
    EXPECT_EQ(itemsAfterScan, 1);
    // Pumping after the dialog has closed lets the deferred open run; the view then holds the
    // forwarded file's 3 groups.
    Pump();
    EXPECT_EQ(ViewItems(), 3);
    EXPECT_EQ(frame_->StatusBar().GetPaneText(1), forwarded);
}

// 250 copies of one module with 40 groups each give 250 × 40 = 10000 icons, a scan long enough to
// check that both windows keep answering during it.
TEST_F(FrameFolderTest, TheWindowsAnswerThroughALargeScan)
{
    CPeBuilder pe;
    pe.AddIcon(1, MakeBitmapImage(32, 32, 8));
    for (std::uint16_t g = 1; g <= 40; ++g)
        pe.AddGroup(g, {1});
    const Bytes module = pe.Build();
    const std::string root = tree_.dir.File("large");
    ::CreateDirectoryA(root.c_str(), nullptr);
    for (int i = 0; i < 250; ++i)
        WriteBytesToFile(root + "\\copy" + std::to_string(i) + ".dll", module);
    std::string status;
    unsigned answered = 0;
    unsigned missed = 0;
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        // A probe is made for each window before the scan and stopped right after it, so their
        // counts cover only the time the scan ran.
        frametest::CAnswerProbe frame(frame_->Hwnd());
        frametest::CAnswerProbe box(dialog);
        Start(dialog, root);
        frame.Stop();
        box.Stop();
        answered = frame.Answered() + box.Answered();
        missed = frame.Missed() + box.Missed();
        char text[100] = {};
        ::GetWindowTextA(::GetDlgItem(dialog, IDW_STATUS_BAR), text, sizeof(text));
        status = text;
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    SendCommand(ID_EXTRACT_FOLDER);
    EXPECT_EQ(status, "[10000 icon(s) found]");
    EXPECT_EQ(ViewItems(), 10000);
    EXPECT_GT(answered, 0u);
    EXPECT_EQ(missed, 0u);
}

}  // namespace
}  // namespace foldertest
