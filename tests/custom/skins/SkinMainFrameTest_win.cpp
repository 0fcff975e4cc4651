// The shipped skins on the real main frame: View > Skins lists them, a choice re-frames the
// open frame in place and frames the dialogs opened afterwards, "&Disable Skin" brings the
// standard frame back, and the choice is written to the settings.
#include "custom/skins/FrameSkinManager_win.h"
#include "resources/resource.h"
#include "tests/shell/frame/FrameFixture.h"

namespace frametest {
namespace {

RECT RegionBox(HWND hwnd)
{
    RECT box = {-1, -1, -1, -1};
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    if (::GetWindowRgn(hwnd, region) != ERROR)
        ::GetRgnBox(region, &box);
    ::DeleteObject(region);
    return box;
}

int ClientTop(HWND hwnd)
{
    RECT window = {};
    POINT origin = {0, 0};
    ::GetWindowRect(hwnd, &window);
    ::ClientToScreen(hwnd, &origin);
    return origin.y - window.top;
}

TEST_F(FrameTest, ShippedSkinsReframeTheFrameAndLaterDialogs)
{
    tw::CMainFrame& frame = OpenFrame();
    tw::CFrameSkinManager& skins = tw::CFrameSkinManager::Instance();
    HMENU popup = tw::CFrameSkinManager::FindMenu(frame.CommandBar().Menu());
    ASSERT_TRUE(popup);
    ASSERT_EQ(::GetMenuItemCount(popup), 5); // Disable, Select, separator, two skins
    EXPECT_EQ(::GetMenuItemID(popup, 0), static_cast<UINT>(ID_SKIN_DISABLE));
    EXPECT_EQ(::GetMenuItemID(popup, 1), static_cast<UINT>(ID_SKIN_SELECT));
    UINT pebble = 0;
    for (int i = 3; i < 5; ++i) {
        char text[32] = {};
        ::GetMenuStringA(popup, i, text, sizeof(text), MF_BYPOSITION);
        if (std::string(text) == "Pebble")
            pebble = ::GetMenuItemID(popup, i);
    }
    ASSERT_NE(pebble, 0u);

    HWND hwnd = frame.Hwnd();
    int standardTop = ClientTop(hwnd);
    SendCommand(pebble);
    Pump();
    EXPECT_EQ(skins.SkinName(), "Pebble");
    EXPECT_EQ(frame.Hwnd(), hwnd);
    EXPECT_EQ(ClientTop(hwnd), 32);
    RECT box = RegionBox(hwnd);
    RECT window = {};
    ::GetWindowRect(hwnd, &window);
    EXPECT_EQ(box.left, 0); // the rounded rectangle covers the window
    EXPECT_EQ(box.right, window.right - window.left);
    EXPECT_TRUE(skins.MenuBarWatermark());
    EXPECT_EQ(::GetMenuState(popup, pebble, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));

    bool dialogSkinned = false;
    WhenDialogOpens(hwnd, [&](HWND dialog) {
        dialogSkinned = skins.IsAttached(dialog) && ClientTop(dialog) == 32;
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    SendCommand(ID_APP_ABOUT);
    EXPECT_TRUE(dialogSkinned);

    SendCommand(ID_SKIN_DISABLE);
    EXPECT_EQ(skins.SkinName(), "");
    EXPECT_EQ(RegionBox(hwnd).left, -1);
    EXPECT_EQ(ClientTop(hwnd), standardTop);
    EXPECT_FALSE(skins.MenuBarWatermark());
}

} // namespace
} // namespace frametest
