// Commands that change the frame: panes, bars, lock, busy mark, links, exit; what they
// show in the menus and toolbars and what reaches the registry.
#include <string>

#include "resources/resource.h"
#include "shell/settings/AppSettings.h"
#include "shell/frame/FrameLinks.h"
#include "shell/frame/FrameToolbarTable.h"
#include "tests/shell/frame/FrameFixture.h"

namespace frametest {
namespace {

// Each helper tests a single bit of the state that MenuState returns, so other bits set on the
// item do not change the answer.
bool Checked(UINT state) { return (state & MF_CHECKED) != 0; }
bool Grayed(UINT state) { return (state & MF_GRAYED) != 0; }

// TB_ISBUTTONENABLED returns nonzero for an enabled button. This reads the toolbar's own button
// state, not a flag kept by the frame.
bool ButtonEnabled(HWND toolbar, UINT id)
{
    return ::SendMessageA(toolbar, TB_ISBUTTONENABLED, id, 0) != 0;
}

// This traces the ViewFlags bits through hide, hide, show. Hiding the explorer sets 0x08, hiding
// the information pane adds 0x10 for 0x18, and showing the explorer again clears 0x08, leaving
// 0x10.
TEST_F(FrameTest, PaneCommandsFlipViewFlagsAndTheMenu)
{
    tw::CMainFrame& frame = OpenFrame();
    // A fresh frame starts with both panes shown, so both menu items are checked before any
    // command is sent.
    EXPECT_TRUE(Checked(MenuState(ID_PANE_EXPLORER)));
    EXPECT_TRUE(Checked(MenuState(ID_PANE_INFORMATION)));
    EXPECT_TRUE(ButtonEnabled(frame.StandardToolbar().Hwnd(), ID_LOCATE));

    SendCommand(ID_PANE_EXPLORER);
    DWORD flags = 0;
    // ViewFlags is read straight after the command, without closing the frame, so the command must
    // write the value at once.
    ASSERT_TRUE(GetDword("ViewFlags", flags));
    EXPECT_EQ(flags, 0x08u);
    EXPECT_FALSE(::IsWindowVisible(frame.ExplorerContainer().Hwnd()));
    EXPECT_FALSE(Checked(MenuState(ID_PANE_EXPLORER)));
    EXPECT_FALSE(ButtonEnabled(frame.StandardToolbar().Hwnd(), ID_LOCATE)) << "Locate needs the explorer pane";

    SendCommand(ID_PANE_INFORMATION);
    ASSERT_TRUE(GetDword("ViewFlags", flags));
    // Both bits are now set: 0x08 from the first command and 0x10 from this one.
    EXPECT_EQ(flags, 0x18u);
    EXPECT_FALSE(::IsWindowVisible(frame.InformationContainer().Hwnd()));
    // The icon view alone fills the space under the bars.
    RECT view = {}, split = {};
    ::GetWindowRect(frame.IconViewPane().Window(), &view);
    ::GetWindowRect(frame.VerticalSplitter().Hwnd(), &split);
    // Only sizes are compared, not positions. With both side panes hidden, the icon view's width
    // and height equal the splitter's.
    EXPECT_EQ(view.right - view.left, split.right - split.left);
    EXPECT_EQ(view.bottom - view.top, split.bottom - split.top);

    SendCommand(ID_PANE_EXPLORER);
    ASSERT_TRUE(GetDword("ViewFlags", flags));
    // Only the explorer bit is cleared. The information pane stays hidden, so 0x10 remains.
    EXPECT_EQ(flags, 0x10u);
    EXPECT_TRUE(::IsWindowVisible(frame.ExplorerContainer().Hwnd()));
    EXPECT_TRUE(Checked(MenuState(ID_PANE_EXPLORER)));
    EXPECT_TRUE(ButtonEnabled(frame.StandardToolbar().Hwnd(), ID_LOCATE));
}

TEST_F(FrameTest, PaneCommandFollowsThePaneOnScreenWhenTheStoredFlagsDisagree)
{
    tw::CMainFrame& frame = OpenFrame();
    SetDword("ViewFlags", 0x08);  // changed behind the running frame's back
    // The toggle follows what is on screen, not the stored value. The visible explorer gets hidden
    // and 0x08 is written. Had it followed the stored 0x08, it would have shown the pane and
    // cleared the bit.
    SendCommand(ID_PANE_EXPLORER);
    EXPECT_FALSE(::IsWindowVisible(frame.ExplorerContainer().Hwnd()));
    DWORD flags = 0;
    ASSERT_TRUE(GetDword("ViewFlags", flags));
    // The value equals the one planted behind the frame's back, because hiding a visible explorer
    // sets 0x08 and nothing else.
    EXPECT_EQ(flags, 0x08u);
}

TEST_F(FrameTest, PaneCloseButtonsActLikeTheMenuItems)
{
    tw::CMainFrame& frame = OpenFrame();
    HWND close = frame.InformationContainer().CloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(close), 0xE152);
    ::SendMessageA(close, BM_CLICK, 0, 0);
    // Pump runs whatever the click left in the queue, so the registry and menu are read only after
    // the frame has handled it.
    Pump();
    DWORD flags = 0;
    ASSERT_TRUE(GetDword("ViewFlags", flags));
    // The close button on the information pane sets the same 0x10 bit that the menu command sets.
    EXPECT_EQ(flags, 0x10u);
    EXPECT_FALSE(Checked(MenuState(ID_PANE_INFORMATION)));
    ::SendMessageA(frame.ExplorerContainer().CloseButton(), BM_CLICK, 0, 0);
    Pump();
    ASSERT_TRUE(GetDword("ViewFlags", flags));
    // The explorer's close button then adds 0x08, giving 0x18, as in the menu-command test.
    EXPECT_EQ(flags, 0x18u);
}

// ViewFlags written before OpenFrame decide the layout at creation. A value of 0x18 hides both
// panes and unchecks both items, while the icon view stays visible.
TEST_F(FrameTest, StoredViewFlagsHideBothPanesAtStart)
{
    SetDword("ViewFlags", 0x18);
    tw::CMainFrame& frame = OpenFrame();
    EXPECT_FALSE(::IsWindowVisible(frame.ExplorerContainer().Hwnd()));
    EXPECT_FALSE(::IsWindowVisible(frame.InformationContainer().Hwnd()));
    EXPECT_FALSE(Checked(MenuState(ID_PANE_EXPLORER)));
    EXPECT_FALSE(Checked(MenuState(ID_PANE_INFORMATION)));
    EXPECT_TRUE(::IsWindowVisible(frame.IconViewPane().Window()));
}

TEST_F(FrameTest, StatusBarCommandFlipsBaseViewFlags)
{
    tw::CMainFrame& frame = OpenFrame();
    EXPECT_TRUE(Checked(MenuState(ID_VIEW_STATUS_BAR)));
    SendCommand(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(::IsWindowVisible(frame.StatusBar().Hwnd()));
    EXPECT_FALSE(Checked(MenuState(ID_VIEW_STATUS_BAR)));
    // The status bar's state is bit 0x1000 of BaseViewFlags. The in-memory setting loses that bit
    // as soon as the command runs.
    EXPECT_EQ(tw::AppSettings::Instance().baseViewFlags.value & 0x1000u, 0u);
    // CloseFrame returns 1 here, and BaseViewFlags is read back from the registry only after the
    // close.
    EXPECT_EQ(CloseFrame(), 1);
    DWORD flags = 0;
    ASSERT_TRUE(GetDword("BaseViewFlags", flags));
    EXPECT_EQ(flags & 0x1000u, 0u);

    // The reopened frame reads the cleared bit, so its status bar starts hidden, and a single
    // command shows it again.
    tw::CMainFrame& again = OpenFrame();
    EXPECT_FALSE(::IsWindowVisible(again.StatusBar().Hwnd())) << "hidden at creation";
    SendCommand(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(::IsWindowVisible(again.StatusBar().Hwnd()));
}

TEST_F(FrameTest, ToolbarCommandsShowAndHideTheirBands)
{
    tw::CMainFrame& frame = OpenFrame();
    tw::CReBar& rebar = frame.ReBar();
    // This is an ASSERT, not an EXPECT, because the loop below indexes exactly four ids.
    ASSERT_EQ(rebar.BandCount(), 4);
    const UINT ids[] = {IDW_BAND_MENU, IDW_BAND_FIND, IDW_BAND_STANDARD, IDW_BAND_TOOLS};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rebar.IdToIndex(ids[i]), i);
    // The standard band's child has control id 59392. The hand-built TBN_DROPDOWN notification
    // later in this file uses the same id.
    EXPECT_EQ(::GetDlgCtrlID(rebar.BandChild(IDW_BAND_STANDARD)), 59392);
    EXPECT_EQ(rebar.BandChild(IDW_BAND_MENU), frame.CommandBar().Hwnd());

    // Each row pairs a view command with the band it toggles. The menu band has no row, so it is
    // never hidden here.
    struct {
        UINT command;
        UINT band;
    } const rows[] = {{ID_VIEW_STANDARD_BUTTONS, IDW_BAND_STANDARD},
                      {ID_VIEW_TOOLS_BAR, IDW_BAND_TOOLS},
                      {ID_VIEW_FIND_BAR, IDW_BAND_FIND}};
    // Each command is sent twice, so every band ends visible and checked, and the next row starts
    // from the default state.
    for (const auto& row : rows) {
        EXPECT_TRUE(Checked(MenuState(row.command)));
        SendCommand(row.command);
        EXPECT_FALSE(rebar.IsBandVisible(row.band));
        EXPECT_FALSE(Checked(MenuState(row.command)));
        SendCommand(row.command);
        EXPECT_TRUE(rebar.IsBandVisible(row.band));
        EXPECT_TRUE(Checked(MenuState(row.command)));
    }
}

TEST_F(FrameTest, LockRemovesEveryGripperAndSurvivesARestart)
{
    tw::CMainFrame& frame = OpenFrame();
    EXPECT_FALSE(Checked(MenuState(ID_VIEW_LOCK_TOOLBARS)));
    SendCommand(ID_VIEW_LOCK_TOOLBARS);
    EXPECT_TRUE(Checked(MenuState(ID_VIEW_LOCK_TOOLBARS)));
    // The lock applies to every band up to BandCount, the menu band included.
    for (int i = 0; i < frame.ReBar().BandCount(); ++i)
        EXPECT_TRUE(frame.ReBar().BandStyle(i) & RBBS_NOGRIPPER) << i;
    EXPECT_EQ(CloseFrame(), 1);
    DWORD flags = 0;
    ASSERT_TRUE(GetDword("BaseViewFlags", flags));
    // 0x11000 combines the status bar bit 0x1000, still set, with 0x10000 from the lock.
    EXPECT_EQ(flags, 0x11000u);

    tw::CMainFrame& again = OpenFrame();
    EXPECT_TRUE(Checked(MenuState(ID_VIEW_LOCK_TOOLBARS)));
    for (int i = 0; i < again.ReBar().BandCount(); ++i)
        EXPECT_TRUE(again.ReBar().BandStyle(i) & RBBS_NOGRIPPER) << i;
    // After a restart, unlocking brings the grippers back on every band.
    SendCommand(ID_VIEW_LOCK_TOOLBARS);
    for (int i = 0; i < again.ReBar().BandCount(); ++i)
        EXPECT_FALSE(again.ReBar().BandStyle(i) & RBBS_NOGRIPPER) << i;
}

TEST_F(FrameTest, AboutDialogMarksTheFrameBusy)
{
    tw::CMainFrame& frame = OpenFrame();
    EXPECT_FALSE(Grayed(MenuState(ID_APP_EXIT)));
    std::string product, version;
    bool exitGrayed = false, exitButtonEnabled = true;
    // WhenDialogOpens runs the callback while the modal About box is up, so these reads happen
    // inside SendCommand. The IDOK at the end closes the box, which lets SendCommand return.
    WhenDialogOpens(frame.Hwnd(), [&](HWND dialog) {
        char text[64] = {};
        ::GetDlgItemTextA(dialog, IDC_ABOUT_PRODUCT, text, sizeof(text));
        product = text;
        ::GetDlgItemTextA(dialog, IDC_ABOUT_VERSION, text, sizeof(text));
        version = text;
        // While the dialog is open, Exit must be grayed in the menu and disabled on the toolbar.
        exitGrayed = Grayed(MenuState(ID_APP_EXIT));
        exitButtonEnabled = ButtonEnabled(frame.StandardToolbar().Hwnd(), ID_APP_EXIT);
        ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    SendCommand(ID_APP_ABOUT);
    EXPECT_EQ(product, "Tarnwick");
    EXPECT_EQ(version, "v1.9");
    EXPECT_TRUE(exitGrayed);
    EXPECT_FALSE(exitButtonEnabled);
    // Once the dialog closes, the busy mark is gone and Exit and Options are enabled again.
    EXPECT_FALSE(frame.IsBusy());
    EXPECT_FALSE(Grayed(MenuState(ID_APP_EXIT)));
    EXPECT_FALSE(Grayed(MenuState(ID_OPTIONS)));
}

TEST_F(FrameTest, HomepageAndFeedbackOpenTheirLinks)
{
    tw::CMainFrame& frame = OpenFrame();
    std::vector<std::pair<std::string, int>> opened;
    bool answered = true;
    // The test opener stands in for the real one and checks that the owner is the frame's window.
    // Its return value, taken from `answered`, lets the test play both a successful open and a
    // failed one.
    tw::links::SetLinkOpener([&](void* owner, const std::string& link, int show) {
        EXPECT_EQ(owner, frame.Hwnd());
        opened.emplace_back(link, show);
        return answered;
    });
    SendCommand(ID_HELP_HOMEPAGE);
    SendCommand(ID_HELP_FEEDBACK);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].first, "https://tarnwick.example.org/");
    EXPECT_EQ(opened[1].first, "mailto:support@tarnwick.example.org");
    // Both links open with show value 5, which is SW_SHOW.
    EXPECT_EQ(opened[0].second, 5);
    EXPECT_EQ(opened[1].second, 5);

    // No browser and no mail program: each says so instead of doing nothing.
    answered = false;
    // When the opener returns false, each command shows a message box whose text names the link it
    // could not open.
    const std::pair<UINT, const char*> silent[] = {
        {ID_HELP_HOMEPAGE, "No web browser opened https://tarnwick.example.org/."},
        {ID_HELP_FEEDBACK, "No mail program opened a message to support@tarnwick.example.org."},
    };
    for (const auto& [command, expected] : silent) {
        std::string shown;
        // The box is closed with PostMessageA, so IDOK is handled only after the callback returns
        // and the box's own loop runs again.
        frametest::WhenDialogOpens(frame.Hwnd(), [&](HWND box) {
            char text[256] = {};
            ::GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
            shown = text;
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        });
        SendCommand(command);
        EXPECT_EQ(shown, expected);
    }
    // The opener's lambda holds references to this test's locals, so the default must be restored
    // before they go out of scope.
    tw::links::SetLinkOpener(nullptr);

    // Links from language files, skins and downloads open only as web pages or mail.
    for (const char* link : {"https://x.example/", "HTTP://x", "mailto:a@b"})
        EXPECT_TRUE(tw::links::IsOpenableLink(link)) << link;
    for (const char* link : {"file:///c:/x.exe", "c:\\x.exe", "calc.exe", "mailto:", "javascript:x", ""})
        EXPECT_FALSE(tw::links::IsOpenableLink(link)) << link;
}

TEST_F(FrameTest, RoutedCommandsComeBackToAWorkingFrame)
{
    // Whatever dialog a command's owner opens is cancelled; the frame stays as it was.
    tw::CMainFrame& frame = OpenFrame();
    // For as long as it lives, the canceller cancels any dialog the frame's commands open, so each
    // SendCommand returns.
    CDialogCanceller canceller(frame.Hwnd());
    for (UINT id : {57601u, 33959u, 57604u, 32837u, 33958u, 33158u, 33826u, 33831u, 33850u, 33840u, 35971u, 33780u,
                    57616u}) {
        SendCommand(id);
        // After each routed command, the frame must not be left busy.
        EXPECT_FALSE(frame.IsBusy()) << id;
    }
    EXPECT_TRUE(::IsWindow(frame.Hwnd()));
    EXPECT_TRUE(::IsWindowEnabled(frame.Hwnd()));
    // Pane 0 of the status bar must show "Ready" again once all the commands are done.
    EXPECT_EQ(frame.StatusBar().GetPaneText(0), "Ready");
}

TEST_F(FrameTest, ExitClosesTheFrameAndEndsTheLoopWithCode1)
{
    tw::CMainFrame& frame = OpenFrame();
    HWND hwnd = frame.Hwnd();
    ::SendMessageA(hwnd, WM_COMMAND, ID_APP_EXIT, 0);
    MSG msg = {};
    int code = -1;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageA(&msg);
    code = static_cast<int>(msg.wParam);
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(::IsWindow(hwnd));
    // This drops the fixture's frame object, whose window has already been destroyed.
    frame_.reset();
}

}  // namespace
}  // namespace frametest

namespace frametest {
namespace {

TEST_F(FrameTest, LaterWorkPlugsIntoTheFrame)
{
    tw::CMainFrame& frame = OpenFrame();
    std::vector<UINT> commands;
    // Handler ranges include both ends: 33550 to 33599 covers 33551, and 33158 to 33158 serves
    // that one id.
    frame.SetCommandHandler(33550, 33599, [&](UINT id) { commands.push_back(id); });
    frame.SetCommandHandler(33158, 33158, [&](UINT id) { commands.push_back(id + 1); });
    SendCommand(33551);
    SendCommand(33158);
    // 33826 lies outside both ranges, so nothing records it. The result {33551, 33159} shows the
    // second handler's id + 1.
    SendCommand(33826);  // nobody serves it yet
    EXPECT_EQ(commands, (std::vector<UINT>{33551, 33159}));

    std::vector<UINT> messages;
    // The handler's return value comes back as SendMessageA's result, so 7 is expected.
    frame.SetProgramMessageHandler([&](UINT msg, WPARAM, LPARAM) -> LRESULT {
        messages.push_back(msg);
        return 7;
    });
    EXPECT_EQ(::SendMessageA(frame.Hwnd(), WM_APP + 0x29, 0, 0), 7);
    EXPECT_EQ(messages, (std::vector<UINT>{WM_APP + 0x29}));

    // The external tools button drops its menu under itself.
    CloseFrame();
    // The stored button order is written while the frame is closed, so the reopened standard
    // toolbar is built from it.
    SetBinary("ToolBar", tw::frame::EncodeButtonOrder({0, 10}));
    tw::CMainFrame& again = OpenFrame();
    RECT shown = {};
    bool dropped = false;
    again.SetToolsDropDownHandler([&](const RECT& button) {
        shown = button;
        dropped = true;
    });
    // This builds by hand the TBN_DROPDOWN notification a toolbar sends. idFrom matches the
    // standard band's child id checked earlier, and iItem names the button.
    NMTOOLBARA info = {};
    info.hdr.hwndFrom = again.StandardToolbar().Hwnd();
    info.hdr.idFrom = 59392;
    info.hdr.code = TBN_DROPDOWN;
    info.iItem = 32103;
    // The frame answers TBDDRET_DEFAULT and passes the button's rectangle to the handler. That
    // rectangle is then compared with GetWindowRect's screen rectangle of the toolbar.
    EXPECT_EQ(::SendMessageA(again.Hwnd(), WM_NOTIFY, 59392, reinterpret_cast<LPARAM>(&info)), TBDDRET_DEFAULT);
    EXPECT_TRUE(dropped);
    RECT toolbar = {};
    ::GetWindowRect(again.StandardToolbar().Hwnd(), &toolbar);
    EXPECT_GE(shown.left, toolbar.left);
    EXPECT_LE(shown.bottom, toolbar.bottom);
    EXPECT_GT(shown.right, shown.left);
}

}  // namespace
}  // namespace frametest
