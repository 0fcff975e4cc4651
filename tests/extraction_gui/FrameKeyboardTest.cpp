// The main frame without a mouse: F6 moves between the panes, Tab reaches the image strip
// inside the information pane, and the context-menu key opens the menus at the item the
// keyboard is on.
#include <gtest/gtest.h>

#include <functional>

#include "GuiHost.h"
#include "icon_engine/win/ContextMenu_win.h"
#include "resources/resource.h"
#include "shell/frame/FrameExtraction.h"
#include "tests/shell/frame/FrameFixture.h"

namespace {

using namespace twtest;

// Keyboard tests on the real frame. TearDown uninstalls the context menu tracker before the base
// teardown, so a lambda that captured a test's locals by reference is not left installed.
class FrameKeyboardTest : public frametest::FrameTest {
protected:
    void SetUp() override
    {
        frametest::FrameTest::SetUp();
        OpenFrame();
    }
    void TearDown() override
    {
        tw::SetContextMenuTracker({});
        frametest::FrameTest::TearDown();
    }

    // A key as the keyboard delivers it: queued to the window with the focus.
    void Press(UINT key)
    {
        ::PostMessageA(::GetFocus(), WM_KEYDOWN, key, 1);
        // Pumping right after posting means the key has been handled when Press returns.
        Pump();
    }

    // A key pressed with Ctrl held down.
    void PressWithControl(UINT key)
    {
        // The thread's key state is read, and the high bit of VK_CONTROL is set so that Ctrl reads
        // as down while the key is handled. The bit is cleared afterwards, so later keys arrive
        // without Ctrl.
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        ::SetKeyboardState(keys);
        Press(key);
        keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
    }

    // Extracts a module of two groups, the first one selected.
    void ListTwoGroups()
    {
        CPeBuilder pe;
        pe.AddIcon(1, MakeBitmapImage(16, 16, 4)).AddIcon(2, MakeBitmapImage(32, 32, 8));
        // The first group holds both images and the second holds only the 32 by 32 one. Selecting
        // the first group therefore fills the strip with two images, which the strip test below
        // needs in order to select index 1.
        pe.AddGroup(1, {1, 2}).AddGroup(2, {2});
        const std::string library = dir_.File("two.dll");
        WriteBytesToFile(library, pe.Build());
        ASSERT_TRUE(frame_->ExtractFile(library));
        Pump();
    }

    // Runs step and tells whether it opened a dialog (which is cancelled at once).
    bool OpensDialog(const std::function<void()>& step)
    {
        bool opened = false;
        frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
            opened = true;
            ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        step();
        // Waits up to 20 rounds of 20 ms, about 400 ms, pumping each time, because the dialog may
        // open from a posted message only after step returns.
        for (int i = 0; i < 20 && !opened; ++i) {
            ::Sleep(20);
            Pump();
        }
        return opened;
    }

    HWND View() { return frame_->IconViewPane().Window(); }
    HWND Strip() { return frame_->ImageStripPane().Window(); }
    HWND Explorer() { return frame_->ExplorerPane().Window(); }

    CTempDir dir_;
};

TEST_F(FrameKeyboardTest, F6MovesThroughTheVisiblePanesAndTabReachesTheStrip)
{
    ::SetFocus(View());
    // F6 order with all panes shown: view, strip, explorer, then back to view; Shift+F6 goes the
    // other way.
    Press(VK_F6);
    EXPECT_EQ(Strip(), ::GetFocus());
    Press(VK_F6);
    EXPECT_EQ(Explorer(), ::GetFocus());
    Press(VK_F6);
    EXPECT_EQ(View(), ::GetFocus());
    frame_->CyclePaneFocus(false);  // Shift+F6
    EXPECT_EQ(Explorer(), ::GetFocus());

    SendCommand(ID_PANE_EXPLORER);  // the explorer pane goes: F6 skips it
    ::SetFocus(Strip());
    Press(VK_F6);
    EXPECT_EQ(View(), ::GetFocus());

    ::SetFocus(frame_->InformationTabs().TabControl());
    // Tab moves from the information pane's tab control to the strip, and Tab again comes back to
    // the tab control.
    Press(VK_TAB);
    EXPECT_EQ(Strip(), ::GetFocus());
    Press(VK_TAB);
    EXPECT_EQ(frame_->InformationTabs().TabControl(), ::GetFocus());
}

TEST_F(FrameKeyboardTest, ContextMenuKeyOpensTheMenuAtTheFocusedItem)
{
    ListTwoGroups();

    POINT shownAt = {-1, -1};
    int menus = 0;
    // The tracker stands in for showing the menu, recording the screen point and counting the
    // calls; returning 0 means no command is chosen.
    tw::SetContextMenuTracker([&](HMENU, HWND, POINT screen) {
        shownAt = screen;
        ++menus;
        return 0u;
    });
    // An lParam of (-1, -1) is how WM_CONTEXTMENU marks a request made from the keyboard, so the
    // menu must be placed by the focused item rather than by the mouse.
    const LPARAM fromKeyboard = MAKELPARAM(-1, -1);

    // LVIR_BOUNDS goes in the left field, as LVM_GETITEMRECT expects. MapWindowPoints then turns
    // both corners into screen coordinates to compare with the tracker's point.
    RECT item = {LVIR_BOUNDS};
    ASSERT_TRUE(::SendMessageA(View(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)));
    ::MapWindowPoints(View(), nullptr, reinterpret_cast<POINT*>(&item), 2);
    ::SendMessageA(View(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(View()), fromKeyboard);
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(::PtInRect(&item, shownAt)) << shownAt.x << "," << shownAt.y;

    ::SendMessageA(Strip(), LB_SETCURSEL, 1, 0);
    ASSERT_TRUE(::SendMessageA(Strip(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)) != LB_ERR);
    ::MapWindowPoints(Strip(), nullptr, reinterpret_cast<POINT*>(&item), 2);
    ::SendMessageA(Strip(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Strip()), fromKeyboard);
    EXPECT_EQ(menus, 2) << "the strip's menu opens from the keyboard too";
    EXPECT_TRUE(::PtInRect(&item, shownAt)) << shownAt.x << "," << shownAt.y;
    EXPECT_EQ(::SendMessageA(Strip(), LB_GETCURSEL, 0, 0), 1);
}

TEST_F(FrameKeyboardTest, CtrlCCopiesTheSelectedImageAndEnterOrDoubleClickOpensExport)
{
    ListTwoGroups();
    frame_->Extraction()->View().SelectItem(0);
    // The clipboard is emptied first, so a non-empty CF_DIB afterwards can only come from the
    // Ctrl+C.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    ::SetFocus(View());
    PressWithControl('C');
    EXPECT_FALSE(ReadClipboard(CF_DIB).empty()) << "Ctrl+C copies the image shown in the strip";

    EXPECT_TRUE(OpensDialog([&] { Press(VK_RETURN); })) << "Enter on an icon";
    RECT item = {LVIR_ICON};
    ASSERT_TRUE(::SendMessageA(View(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)));
    // The centre of item 1's icon rectangle, in client coordinates as mouse messages carry them;
    // the down, up, double-click, up sequence is what a real double-click delivers.
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    EXPECT_TRUE(OpensDialog([&] {
        ::PostMessageA(View(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::PostMessageA(View(), WM_LBUTTONUP, 0, at);
        ::PostMessageA(View(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::PostMessageA(View(), WM_LBUTTONUP, 0, at);
    })) << "a double-click on an icon";
}

TEST_F(FrameKeyboardTest, ExportAndCopyFollowASelectionAtOnce)
{
    ListTwoGroups();
    HWND toolbar = frame_->StandardToolbar().Hwnd();
    LVITEMA none = {};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(View(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    frame_->UpdateCommandStates();
    ASSERT_FALSE(::SendMessageA(toolbar, TB_ISBUTTONENABLED, ID_EXPORT, 0));
    // No idle time in between, as when a timer made the selection.
    frame_->Extraction()->View().SelectItem(1);
    EXPECT_TRUE(::SendMessageA(toolbar, TB_ISBUTTONENABLED, ID_EXPORT, 0));
    EXPECT_TRUE(::SendMessageA(toolbar, TB_ISBUTTONENABLED, ID_COPY_TO_CLIPBOARD, 0));
}

}  // namespace
