// The window framework on its own: the exception firewall, the splitter's rules, the
// status bar's panes, the command-state table on a menu, and the menu bar.
#include <stdexcept>
#include <string>

#include "framework/core/CommandStateTable.h"
#include "framework/win/CommandStateUi.h"
#include "framework/win/Firewall.h"
#include "framework/win/Splitter.h"
#include "framework/win/StatusBar.h"
#include "tests/shell/frame/FrameFixture.h"

namespace frametest {
namespace {

// Throws on WM_APP, answers WM_APP + 1 with 42, and returns false for every other message.
class CThrowingWindow : public tw::CWindowImpl {
protected:
    bool OnMessage(tw::CMessage& m) override
    {
        if (m.msg == WM_APP)
            throw std::runtime_error("handler failed");
        if (m.msg == WM_APP + 1) {
            m.result = 42;
            return true;
        }
        return false;
    }
};

// The handler's exception must not leave the window procedure. The reporter gets the place and the
// message, the send returns 0, and the window still handles the next message.
TEST(Framework, ExceptionsStopAtTheWindowProcedure)
{
    std::string reported;
    tw::SetExceptionReporter([&](const std::string& where, const std::string& what) { reported = where + ": " + what; });
    tw::CWindowImpl::RegisterClass("TarnwickTestWindow");
    CThrowingWindow window;
    RECT rect = {0, 0, 100, 100};
    ASSERT_NE(window.Create("TarnwickTestWindow", nullptr, rect, "", WS_OVERLAPPED), nullptr);
    EXPECT_EQ(tw::CWindowImpl::FromHandle(window.Hwnd()), &window);
    EXPECT_EQ(::SendMessageA(window.Hwnd(), WM_APP, 0, 0), 0);
    EXPECT_EQ(reported, "window procedure: handler failed");
    EXPECT_EQ(::SendMessageA(window.Hwnd(), WM_APP + 1, 0, 0), 42);
    HWND hwnd = window.Hwnd();
    ::DestroyWindow(hwnd);
    EXPECT_EQ(window.Hwnd(), nullptr) << "detached when the window went";
    // The reporter captures a local by reference, so it is cleared before that local goes out of
    // scope.
    tw::SetExceptionReporter(nullptr);
}

TEST(Framework, SplitterClampsAndShowsOnePane)
{
    tw::CWindowImpl::RegisterClass("TarnwickTestWindow");
    tw::CWindowImpl host;
    RECT rect = {0, 0, 400, 300};
    ASSERT_NE(host.Create("TarnwickTestWindow", nullptr, rect, "", WS_OVERLAPPED), nullptr);
    tw::CSplitter splitter(true);
    ASSERT_NE(splitter.Create(host.Hwnd()), nullptr);
    HWND left = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, splitter.Hwnd(), nullptr,
                                  nullptr, nullptr);
    HWND right = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, splitter.Hwnd(), nullptr,
                                   nullptr, nullptr);
    splitter.SetPanes(left, right);
    splitter.SetPosition(500);  // before the splitter has a size: kept as asked
    EXPECT_EQ(splitter.Position(), 500);
    ::SetWindowPos(splitter.Hwnd(), nullptr, 0, 0, 300, 200, SWP_NOZORDER);
    // Traced on a 300-pixel splitter: -1 centres the bar at (300 - bar) / 2, 5 is raised to the
    // 30-pixel minimum, and 1000 is lowered to 300 - bar - 30.
    const int width = 300, bar = splitter.BarWidth(), least = 30;
    struct {
        int asked;
        int expected;
    } const rows[] = {{100, 100}, {-1, (width - bar) / 2}, {5, least}, {1000, width - bar - least}};
    for (const auto& row : rows) {
        splitter.SetPosition(row.asked);
        EXPECT_EQ(splitter.Position(), row.expected) << row.asked;
    }
    // A stored position far past the window keeps the second pane's own minimum.
    splitter.SetMinPaneSize(tw::CSplitter::kRight, 120);
    splitter.SetPosition(0x7FFFFFFF);
    EXPECT_EQ(splitter.Position(), width - bar - 120);
    splitter.SetMinPaneSize(least);
    splitter.SetPosition(100);
    RECT r = {};
    ::GetWindowRect(right, &r);
    EXPECT_EQ(r.right - r.left, width - 100 - bar);
    // A single pane hides the other pane and fills the whole width; kBoth brings back the earlier
    // split at 100.
    splitter.SetSinglePane(tw::CSplitter::kRight);
    EXPECT_FALSE(::IsWindowVisible(left));
    ::GetWindowRect(right, &r);
    EXPECT_EQ(r.right - r.left, width);
    splitter.SetSinglePane(tw::CSplitter::kBoth);
    ::GetWindowRect(right, &r);
    EXPECT_EQ(r.right - r.left, width - 100 - bar);
    ::DestroyWindow(host.Hwnd());
}

TEST(Framework, StatusBarPanesByIdentifier)
{
    tw::CWindowImpl::RegisterClass("TarnwickTestWindow");
    tw::CWindowImpl host;
    RECT rect = {0, 0, 500, 200};
    ASSERT_NE(host.Create("TarnwickTestWindow", nullptr, rect, "", WS_OVERLAPPEDWINDOW), nullptr);
    tw::CStatusBar status;
    ASSERT_NE(status.Create(host.Hwnd(), 77, "Idle", WS_CHILD | WS_VISIBLE), nullptr);
    // Panes are addressed by identifier. After the first pane, ids 5 and 9 make three parts, id 9
    // is part 2, and the unknown id 4 returns false.
    status.SetPanes({5, 9}, {120, 80});
    EXPECT_EQ(::SendMessageA(status.Hwnd(), SB_GETPARTS, 0, 0), 3);
    EXPECT_TRUE(status.SetPaneText(9, "count"));
    EXPECT_TRUE(status.SetPaneText(5, "path"));
    EXPECT_FALSE(status.SetPaneText(4, "nowhere"));
    EXPECT_EQ(status.GetPaneText(9), "count");
    EXPECT_EQ(status.GetPaneText(5), "path");
    char text[32] = {};
    ::SendMessageA(status.Hwnd(), SB_GETTEXTA, 2, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "count");
    status.ShowIdleText();
    EXPECT_EQ(status.GetPaneText(0), "Idle");
    ::DestroyWindow(host.Hwnd());
}

// ApplyToMenu changes only commands registered for menus: 10 is grayed and checked, the
// toolbar-only 11 keeps its state, and the unregistered 12 ignores Enable and reads as enabled.
TEST(Framework, CommandStatesReachAMenu)
{
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuA(popup, MF_STRING, 10, "ten");
    ::AppendMenuA(popup, MF_STRING, 11, "eleven");
    ::AppendMenuA(popup, MF_STRING, 12, "twelve");
    tw::CCommandStateTable table;
    table.Register(10, tw::kUiMenu);
    table.Register(11, tw::kUiToolbar);
    table.Enable(10, false);
    table.Check(10, true);
    table.Enable(11, false);
    table.Enable(12, false);  // never registered: nothing happens
    EXPECT_FALSE(table.IsRegistered(12));
    EXPECT_TRUE(table.IsEnabled(12));
    tw::ApplyToMenu(table, popup);
    EXPECT_EQ(::GetMenuState(popup, 10, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), UINT(MF_GRAYED | MF_CHECKED));
    EXPECT_EQ(::GetMenuState(popup, 11, MF_BYCOMMAND) & MF_GRAYED, 0u) << "a toolbar-only command";
    EXPECT_EQ(::GetMenuState(popup, 12, MF_BYCOMMAND) & MF_GRAYED, 0u);
    ::DestroyMenu(popup);
}


TEST_F(FrameTest, MenuKeyOpensItsPopupWithPictures)
{
    tw::CMainFrame& frame = OpenFrame();
    // Mnemonics match either letter case and give the popup's position, or -1 when no title has
    // that letter.
    EXPECT_EQ(frame.CommandBar().FindMnemonic('h'), 3);
    EXPECT_EQ(frame.CommandBar().FindMnemonic('V'), 1);
    EXPECT_EQ(frame.CommandBar().FindMnemonic('q'), -1);

    bool tracking = false;
    std::string prompt;
    // SC_KEYMENU runs the menu's modal loop inside the send, so this timer callback is where the
    // open menu is seen; it records the state and ends the loop.
    RunLater(300, [&] {
        tracking = frame.CommandBar().IsTracking();
        prompt = frame.StatusBar().GetPaneText(0);
        ::EndMenu();
    });
    ::SendMessageA(frame.Hwnd(), WM_SYSCOMMAND, SC_KEYMENU, 'v');
    Pump();
    EXPECT_TRUE(tracking);
    EXPECT_EQ(prompt, "Export to icon file") << "the first item is highlighted";
    EXPECT_FALSE(frame.CommandBar().IsTracking());
    EXPECT_EQ(frame.StatusBar().GetPaneText(0), "Ready");

    MENUITEMINFOA item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_BITMAP;
    // Items get HBMMENU_CALLBACK only when their popup is prepared, as the never-opened help popup
    // shows.
    ASSERT_TRUE(::GetMenuItemInfoA(Popup({1}), 57604, FALSE, &item));
    EXPECT_EQ(item.hbmpItem, HBMMENU_CALLBACK);
    ASSERT_TRUE(::GetMenuItemInfoA(Popup({1}), 59393, FALSE, &item));
    EXPECT_EQ(item.hbmpItem, HBMMENU_CALLBACK) << "the empty place of a picture, beside Export's";
    ASSERT_TRUE(::GetMenuItemInfoA(Popup({3}), 33825, FALSE, &item));
    EXPECT_EQ(item.hbmpItem, nullptr) << "the help popup was never opened";
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    measure.itemID = 57604;
    EXPECT_TRUE(::SendMessageA(frame.Hwnd(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)));
    EXPECT_GE(measure.itemWidth, 16u);
}

TEST_F(FrameTest, AltWithAMnemonicOpensItsPopupFromAnyChild)
{
    tw::CMainFrame& frame = OpenFrame();
    bool tracking = false;
    RunLater(300, [&] {
        tracking = frame.CommandBar().IsTracking();
        ::EndMenu();
    });
    // Bit 29 of a key message's lParam is the context code, which is set when Alt is held.
    const LPARAM altDown = 1 << 29;
    ::PostMessageA(frame.IconViewPane().Window(), WM_SYSCHAR, 'h', altDown);
    // The key is posted to a child rather than sent, so it takes pumping before the popup opens
    // and the timer fires.
    Pump();
    Pump();
    EXPECT_TRUE(tracking);
    MENUITEMINFOA item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_BITMAP;
    ASSERT_TRUE(::GetMenuItemInfoA(Popup({3}), 33825, FALSE, &item));
    EXPECT_EQ(item.hbmpItem, HBMMENU_CALLBACK) << "the help popup was opened";
}

}  // namespace
}  // namespace frametest
