// What the user must always be able to reach: the menu bar whatever the other bands do,
// every toolbar button whatever its labels and the window's width, a whole row of the
// image strip, whole menu prompts, and button states that survive a rebuilt toolbar.
#include <algorithm>
#include <functional>
#include <string>

#include "framework/win/Chevron.h"
#include "framework/win/ImageRegistry.h"
#include "resources/resource.h"
#include "shell/frame/FrameToolbarTable.h"
#include "tests/shell/frame/FrameFixture.h"

namespace frametest {
namespace {

namespace frame = tw::frame;

// GetClientRect always reports top as 0, so bottom is the client height.
int ClientHeight(HWND hwnd)
{
    RECT rect = {};
    ::GetClientRect(hwnd, &rect);
    return rect.bottom;
}

TEST_F(FrameTest, MenuBandKeepsItsWidthWhateverTheOtherBandsDo)
{
    tw::CMainFrame& frame = OpenFrame();
    // The menu's ideal width is taken from the first layout. Every later check needs the command
    // bar to be at least this wide.
    const int menuWidth = frame.CommandBar().IdealSize().cx;
    // Takes the frame as a parameter, so the same checks run on the first frame and on the
    // reopened one.
    auto expectMenuWhole = [&](tw::CMainFrame& f, const char* when) {
        EXPECT_TRUE(f.ReBar().IsBandVisible(IDW_BAND_MENU)) << when;
        RECT bar = {};
        ::GetClientRect(f.CommandBar().Hwnd(), &bar);
        EXPECT_GE(bar.right, menuWidth) << when;
        EXPECT_TRUE(::IsWindowVisible(f.CommandBar().Hwnd())) << when;
    };
    // Hides the standard band, and the tools bar is toggled twice so that it ends up shown. The
    // close then saves this state, and after the reopen the standard band is still hidden.
    SendCommand(ID_VIEW_STANDARD_BUTTONS);
    expectMenuWhole(frame, "standard buttons hidden");
    SendCommand(ID_VIEW_TOOLS_BAR);
    SendCommand(ID_VIEW_TOOLS_BAR);
    expectMenuWhole(frame, "tools bar shown again");
    EXPECT_EQ(CloseFrame(), 1);

    tw::CMainFrame& again = OpenFrame();
    EXPECT_FALSE(again.ReBar().IsBandVisible(IDW_BAND_STANDARD));
    expectMenuWhole(again, "after a restart");
}

TEST_F(FrameTest, ToolbarBandFollowsItsToolbarAndItsChevronOffersWhatIsCutOff)
{
    tw::CMainFrame& frame = OpenFrame();
    ::ShowWindow(frame.Hwnd(), SW_MAXIMIZE);
    Pump();
    tw::CFrameToolbar& toolbar = frame.StandardToolbar();
    // Labels and selective text give different ideal widths. The band's cxIdeal must follow the
    // toolbar each time, and its chevron must stay.
    for (frame::TextOption text : {frame::TextOption::kLabels, frame::TextOption::kSelective}) {
        frame::ToolbarStyle style = toolbar.Style();
        style.text = text;
        toolbar.ApplyStyle(style);
        Pump();
        int ideal = toolbar.IdealSize().cx;
        RECT client = {};
        ::GetClientRect(toolbar.Hwnd(), &client);
        EXPECT_GE(client.right, ideal) << "every button in view when the window is wide enough";
        REBARBANDINFOA band = {};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_IDEALSIZE | RBBIM_STYLE;
        ::SendMessageA(frame.ReBar().Hwnd(), RB_GETBANDINFOA, frame.ReBar().IdToIndex(IDW_BAND_STANDARD),
                       reinterpret_cast<LPARAM>(&band));
        EXPECT_EQ(static_cast<int>(band.cxIdeal), ideal);
        EXPECT_TRUE(band.fStyle & RBBS_USECHEVRON);
    }

    // Cut off after its first buttons, the toolbar's chevron menu holds the rest.
    RECT first = {};
    ::SendMessageA(toolbar.Hwnd(), TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    // first.right serves as the visible edge, so only the first button counts as shown. Of 13
    // default slots, 4 separators and the first button are left out, which leaves 8 menu items.
    tw::CMenuHandle menu = tw::HiddenButtonsMenu(toolbar.Hwnd(), first.right);
    ASSERT_TRUE(menu);
    // GetMenuState returns -1 for an ID the menu does not hold.
    EXPECT_EQ(::GetMenuState(menu.Get(), ID_EXTRACT_FILE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(::GetMenuState(menu.Get(), ID_APP_EXIT, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_TRUE(::GetMenuState(menu.Get(), ID_EXPORT, MF_BYCOMMAND) & MF_GRAYED) << "nothing is selected";
    EXPECT_EQ(::GetMenuItemCount(menu.Get()), 8) << "the buttons after the first, without separators";
    // When the edge lies beyond every button, nothing is hidden and the returned handle tests
    // false.
    EXPECT_FALSE(tw::HiddenButtonsMenu(toolbar.Hwnd(), 10000));

    // In a narrow window the chevron's menu lists what the band cuts off.
    ::ShowWindow(frame.Hwnd(), SW_RESTORE);
    ::SetWindowPos(frame.Hwnd(), nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    // Builds the RBN_CHEVRONPUSHED notification the rebar would send, with the band's index and
    // its rectangle.
    NMREBARCHEVRON chevron = {};
    chevron.hdr.hwndFrom = frame.ReBar().Hwnd();
    chevron.hdr.code = RBN_CHEVRONPUSHED;
    chevron.uBand = static_cast<UINT>(frame.ReBar().IdToIndex(IDW_BAND_STANDARD));
    ::SendMessageA(frame.ReBar().Hwnd(), RB_GETRECT, chevron.uBand, reinterpret_cast<LPARAM>(&chevron.rc));
    int offered = -1;
    // The chevron's popup runs a modal menu loop, so a timer reads it 300 ms later. It finds
    // "#32768", the system's popup-menu class, asks for the menu through MN_GETHMENU, then EndMenu
    // lets the notification return. If no popup is found, offered is 0.
    RunLater(300, [&] {
        HWND popup = ::FindWindowA("#32768", nullptr);
        HMENU shown = popup ? reinterpret_cast<HMENU>(::SendMessageA(popup, 0x01E1 /* MN_GETHMENU */, 0, 0)) : nullptr;
        offered = shown ? ::GetMenuItemCount(shown) : 0;
        ::EndMenu();
    });
    ::SendMessageA(frame.Hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&chevron));
    Pump();
    EXPECT_GT(offered, 0) << "Help, About and Exit lie beyond a 400-pixel window";
}

TEST_F(FrameTest, RebuiltToolbarShowsEveryCommandState)
{
    tw::CMainFrame& frame = OpenFrame();
    HWND toolbar = frame.StandardToolbar().Hwnd();
    auto enabled = [&](UINT id) { return ::SendMessageA(toolbar, TB_ISBUTTONENABLED, id, 0) != 0; };
    // Hiding the explorer pane greys Locate. Rebuilding the buttons must then reapply that state,
    // and the selection-dependent states as well.
    SendCommand(ID_PANE_EXPLORER);  // Locate goes grey with the explorer pane
    ASSERT_FALSE(enabled(ID_LOCATE));
    frame.StandardToolbar().SetOrder(frame::DefaultButtonOrder());  // what Customize > Reset does
    Pump();
    for (UINT id : {ID_EXPORT, ID_COPY_TO_CLIPBOARD, ID_LOCATE})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(ID_EXTRACT_FILE));
}

TEST_F(FrameTest, ImageStripShowsAWholeRowFromTheFirstStart)
{
    tw::CMainFrame& frame = OpenFrame();
    HWND strip = frame.ImageStripPane().Window();
    // One row of the strip is 146 pixels high, and the strip must show at least one whole row.
    const int row = static_cast<int>(::SendMessageA(strip, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(row, 146);
    EXPECT_GE(ClientHeight(strip), row) << "at the default 600 x 400";
    EXPECT_GT(ClientHeight(frame.IconViewPane().Window()), 0);

    // However far the splitter is dragged, and in a taller window.
    ::SetWindowPos(frame.Hwnd(), nullptr, 0, 0, 600, 560, SWP_NOMOVE | SWP_NOZORDER);
    // A position far beyond any window edge must be clamped: the strip keeps a whole row and the
    // icon view keeps more than 100 pixels.
    frame.HorizontalSplitter().SetPosition(100000);
    Pump();
    EXPECT_GE(ClientHeight(strip), row);
    EXPECT_GT(ClientHeight(frame.IconViewPane().Window()), 100) << "the icon view keeps the rest";
}

TEST_F(FrameTest, MenuPromptsSpanTheWholeStatusBar)
{
    tw::CMainFrame& frame = OpenFrame();
    tw::CStatusBar& status = frame.StatusBar();
    ::SendMessageA(frame.Hwnd(), WM_MENUSELECT, MAKEWPARAM(ID_HELP_FEEDBACK, MF_STRING),
                   reinterpret_cast<LPARAM>(Popup({3})));
    const std::string prompt = "Send us feedback about Tarnwick";
    // While a menu prompt shows, the status bar is in simple mode, so one pane spans its whole
    // width.
    EXPECT_EQ(status.GetPaneText(0), prompt);
    EXPECT_TRUE(::SendMessageA(status.Hwnd(), SB_ISSIMPLE, 0, 0));
    // The prompt is measured in the status bar's own font. It must fit within the client width,
    // less a scroll-bar width of margin.
    HDC dc = ::GetDC(status.Hwnd());
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(status.Hwnd(), WM_GETFONT, 0, 0)));
    SIZE text = {};
    ::GetTextExtentPoint32A(dc, prompt.c_str(), static_cast<int>(prompt.size()), &text);
    ::SelectObject(dc, old);
    ::ReleaseDC(status.Hwnd(), dc);
    RECT bar = {};
    ::GetClientRect(status.Hwnd(), &bar);
    EXPECT_LT(text.cx, bar.right - ::GetSystemMetrics(SM_CXVSCROLL));

    ::SendMessageA(frame.Hwnd(), WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    // Closing the menu leaves simple mode and restores the idle texts of parts 0 and 2.
    EXPECT_FALSE(::SendMessageA(status.Hwnd(), SB_ISSIMPLE, 0, 0));
    EXPECT_EQ(status.GetPaneText(0), "Ready");
    EXPECT_EQ(status.GetPaneText(2), "no available icons");
}

TEST_F(FrameTest, MenuTextStartsRightOfThePicturesAndShowsWhole)
{
    tw::CMainFrame& frame = OpenFrame();
    // A popup of one item with a picture of pure green and a longer one without: wherever
    // the system puts the texts, no green may reach the column where black text begins, and
    // the item without a picture has room for all of its text.
    const UINT kPictured = 0x7F01;
    const unsigned kList = 0x7F;
    // One 16 x 16 pure green image. The bitmap is filled, then deselected from the DC before
    // ImageList_Add, because a bitmap still selected into a DC must not be added.
    HIMAGELIST pictures = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP green = ::CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = ::SelectObject(dc, green);
    RECT all = {0, 0, 16, 16};
    HBRUSH brush = ::CreateSolidBrush(RGB(0, 255, 0));
    ::FillRect(dc, &all, brush);
    ::SelectObject(dc, old);
    ImageList_Add(pictures, green, nullptr);
    ::DeleteObject(brush);
    ::DeleteObject(green);
    ::DeleteDC(dc);
    tw::CImageRegistry::Instance().RegisterList(kList, pictures, true);
    // Only the first item's command maps to the green picture. The long item uses kPictured + 1
    // and has none.
    tw::CImageRegistry::Instance().MapCommand(kPictured, tw::MakePicture(kList, 0));
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuA(popup, MF_STRING, kPictured, "WWWW");
    const char kLong[] = "WWWWWWWWWWWWWWWW";
    ::AppendMenuA(popup, MF_STRING, kPictured + 1, kLong);

    // Sentinels: -1 and 100000 mean "not seen". The ASSERTs after the menu closes check that both
    // a picture and some text were seen.
    int greenRight = -1;
    int blackLeft = 100000;
    int longLeft = 100000;
    int longRight = -1;
    RECT longItem = {};
    // Scans every pixel inside the popup, 2 pixels in from its border, while the menu is up. Pure
    // green records the rightmost x. A dark pixel, whose RGB sum is below 150, records the
    // leftmost x, and inside the long item's rows also that text's horizontal extent.
    RunLater(400, [&] {
        RECT window = {};
        ::GetWindowRect(::FindWindowA("#32768", nullptr), &window);
        ::GetMenuItemRect(nullptr, popup, 1, &longItem);
        for (int y = window.top + 2; y < window.bottom - 2; ++y) {
            for (int x = window.left + 2; x < window.right - 2; ++x) {
                COLORREF c = ::GetPixel(screen, x, y);
                if (c == RGB(0, 255, 0)) {
                    greenRight = std::max(greenRight, x);
                } else if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 150) {
                    blackLeft = std::min(blackLeft, x);
                    if (y >= longItem.top && y < longItem.bottom) {
                        longLeft = std::min(longLeft, x);
                        longRight = std::max(longRight, x);
                    }
                }
            }
        }
        ::EndMenu();
    });
    RECT frameRect = {};
    ::GetWindowRect(frame.Hwnd(), &frameRect);
    ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN, frameRect.left + 40, frameRect.top + 80, 0, frame.Hwnd(),
                     nullptr);
    Pump();
    ::ReleaseDC(nullptr, screen);
    ::DestroyMenu(popup);
    // Cleanup runs before the ASSERTs, because a failing ASSERT returns early and would leave the
    // mapping and list registered.
    tw::CImageRegistry::Instance().UnmapCommand(kPictured);
    tw::CImageRegistry::Instance().RemoveList(kList);
    ASSERT_GE(greenRight, 0) << "the picture was drawn";
    ASSERT_LT(blackLeft, 100000) << "the texts were drawn";
    EXPECT_LT(greenRight, blackLeft);
    // The long text in the menu font, drawn whole and clear of the item's right edge.
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HDC measure = ::GetDC(nullptr);
    HFONT font = ::CreateFontIndirectA(&metrics.lfMenuFont);
    HGDIOBJ oldFont = ::SelectObject(measure, font);
    SIZE extent = {};
    ::GetTextExtentPoint32A(measure, kLong, static_cast<int>(sizeof(kLong) - 1), &extent);
    ::SelectObject(measure, oldFont);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, measure);
    // The dark span must cover the measured width, with 3 pixels of slack, and its right end must
    // stay more than 2 pixels inside the item.
    EXPECT_GE(longRight - longLeft + 1, extent.cx - 3) << "the whole text";
    EXPECT_LT(longRight, longItem.right - 2) << "not cut at the item's edge";
}

}  // namespace
}  // namespace frametest
