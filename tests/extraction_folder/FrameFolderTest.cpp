// "Extract from Folder..." in the real main frame: the dialog opens with the frame busy,
// fills the frame's icon view, and the program's exit during a scan ends it cleanly.
#include "tests/extraction_folder/FolderDialogHost.h"
#include "tests/shell/frame/FrameFixture.h"

#include "resources/resource.h"

namespace foldertest {
namespace {

class FrameFolderTest : public frametest::FrameTest {
protected:
    void SetUp() override
    {
        frametest::FrameTest::SetUp();
        OpenFrame();
    }
    static void Start(HWND dialog, const std::string& folder)
    {
        HWND combo = ::GetDlgItem(dialog, IDC_FOLDER_COMBO);
        ::SetWindowTextA(combo, folder.c_str());
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FOLDER_COMBO, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(combo));
        // Enter in the folder field presses the default button.
        const UINT start = LOWORD(::SendMessageA(dialog, DM_GETDEFID, 0, 0));
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(start, BN_CLICKED), 0);
    }
    int ViewItems() const
    {
        return static_cast<int>(::SendMessageA(frame_->IconViewPane().Window(), LVM_GETITEMCOUNT, 0, 0));
    }

    SFixtureTree tree_;
};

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
    EXPECT_EQ(frame_->StatusBar().GetPaneText(1), tree_.root);
    EXPECT_EQ(frame_->StatusBar().GetPaneText(2), "5 icon(s)");
}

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
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
}

}  // namespace
}  // namespace foldertest
