// The image strip as a real list box: its cells, their drawing, its context menu.
#include <gtest/gtest.h>

#include <cstring>

#include "GuiHost.h"
#include "icon_engine/ColourClass.h"
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/win/ContextMenu_win.h"
#include "icon_engine/png/IconPixels.h"
#include "icon_engine/win/ImageStrip_win.h"
#include "tests/support/PngPixels.h"
#include "resources/resource.h"

namespace {

using namespace twtest;

// Each test starts with a 700x200 strip, a child of a visible host, that already shows a
// three-image group.
class ImageStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ReflectFor routes the messages the list box sends to its parent back to the strip.
        ASSERT_TRUE(strip_.Create(host_.Hwnd(), 7));
        host_.ReflectFor(strip_.Hwnd());
        ::MoveWindow(strip_.Hwnd(), 0, 0, 700, 200, TRUE);
        // The order sets what each cell holds: cell 1 is the 32x32 bitmap and cell 2 is the
        // 256x256 PNG, which the tests below rely on.
        images_ = {MakeBitmapImage(16, 16, 8), MakeBitmapImage(32, 32, 4), MakePngImage(256, 256, 8, 2)};
        auto group = std::make_unique<tw::CIconGroup>();
        for (const Bytes& bytes : images_)
            group->PushBack(tw::CIconImage(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
        strip_.ShowGroup(std::move(group));
        // Pumps so that pending painting and layout are done before any test reads the list box or
        // its pixels.
        PumpMessages();
    }
    void TearDown() override { tw::SetContextMenuTracker({}); }

    // The cell rectangle, in the strip's client coordinates.
    RECT Cell(int index) const
    {
        RECT rect = {};
        ::SendMessageA(strip_.Hwnd(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // Returns the cell's centre converted to screen coordinates and packed the way WM_CONTEXTMENU
    // carries its point.
    LPARAM ScreenPointIn(int index) const
    {
        const RECT cell = Cell(index);
        POINT point = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        ::ClientToScreen(strip_.Hwnd(), &point);
        return MAKELPARAM(point.x, point.y);
    }

    CGuiHost host_;
    tw::CImageStrip strip_;
    std::vector<Bytes> images_;
};

TEST_F(ImageStripTest, ShowsOneLabelledCellPerImageInColumnsOf126By146)
{
    EXPECT_EQ(3, ::SendMessageA(strip_.Hwnd(), LB_GETCOUNT, 0, 0));
    // After ShowGroup the first cell is selected.
    EXPECT_EQ(0, ::SendMessageA(strip_.Hwnd(), LB_GETCURSEL, 0, 0));
    EXPECT_TRUE(strip_.HasSelection());
    const CClientPicture picture(strip_.Hwnd());
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    for (int i = 0; i < 3; ++i) {
        const RECT cell = Cell(i);
        // The cells sit side by side in one row, so cell 2 starts at x = 252.
        EXPECT_EQ(126 * i, cell.left);
        EXPECT_EQ(126, cell.right - cell.left);
        EXPECT_EQ(146, cell.bottom - cell.top);
        // Cell 0 is skipped because the label test compares against the plain window colour.
        if (i == 0)
            continue;  // the selected cell sits on its highlight
        // Something is written under the picture square: the label.
        const RECT below = {cell.left, cell.top + 120, cell.right - 12, cell.bottom - 12};
        // Scans the band below the 120-pixel picture square, inset 12 pixels on the right and
        // bottom; a non-empty bounds means text was drawn there.
        const RECT label = picture.BoundsOfOthers(below, window);
        EXPECT_LT(label.left, label.right) << i;
    }
    const std::string label = tw::FormatImageLabel(strip_.Group()->GetImage(2));
    // rfind with position 0 can only match at the very start, so this checks that the label begins
    // with "256x256".
    EXPECT_EQ(0u, label.rfind("256x256", 0)) << label;
}

TEST_F(ImageStripTest, DrawsALargeImageShrunkTo48AndASmallOneAtItsSizeCentred)
{
    const CClientPicture picture(strip_.Hwnd());
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    const struct {
        int cell;
        int size;
    } cases[] = {{2, 48}, {1, 32}};
    for (const auto& c : cases) {
        const RECT cell = Cell(c.cell);
        const RECT drawn = picture.BoundsOfOthers({cell.left, cell.top, cell.left + 120, cell.top + 120}, window);
        // The image is centred in a 120-pixel square: 48 gives an offset of 36, so it covers
        // 36..84, and 32 covers 44..76.
        const int at = (120 - c.size) / 2;
        EXPECT_EQ(cell.left + at, drawn.left) << c.cell;
        EXPECT_EQ(cell.top + at, drawn.top) << c.cell;
        EXPECT_EQ(c.size, drawn.right - drawn.left) << c.cell;
        EXPECT_EQ(c.size, drawn.bottom - drawn.top) << c.cell;
    }
}

TEST_F(ImageStripTest, WinesBlankIconsDrawTheirOneBitPngFrameClear)
{
    // Group 50 of Wine's shell32 ends in a 1-bit grey PNG frame whose one grey is transparent.
    const tw::CFileIconInfo file(WineSystemFile("shell32.dll"));
    // -1 stays when no group carries that name; with more than one match, the last one wins.
    std::int32_t blank = -1;
    for (std::int32_t i = 0; i < file.GetGroupCount(); ++i) {
        if (file.GetGroupName(i) == "shell32.dll - 50")
            blank = i;
    }
    ASSERT_GE(blank, 0);
    std::unique_ptr<tw::CIconGroup> group = file.CreateGroup(blank);
    ASSERT_TRUE(group);
    // The index of the group's last image, the PNG frame the test draws.
    const std::uint32_t last = group->GetImageCount() - 1;
    ASSERT_TRUE(group->GetImage(last).IsPng());
    strip_.ShowGroup(std::move(group));
    ::SendMessageA(strip_.Hwnd(), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::SendMessageA(strip_.Hwnd(), LB_SETTOPINDEX, last, 0);
    // With the selection cleared and the list scrolled to the last cell, this pump lets that cell
    // paint without its highlight.
    PumpMessages();
    // kScreen captures what WM_PAINT actually drew, rather than output produced through
    // WM_PRINTCLIENT.
    const CClientPicture picture(strip_.Hwnd(), CClientPicture::kScreen);
    const RECT cell = Cell(static_cast<int>(last));
    const RECT drawn = picture.BoundsOfOthers({cell.left, cell.top, cell.left + 120, cell.top + 120},
                                              ::GetSysColor(COLOR_WINDOW));
    // An inverted bounds means every pixel in the square matched the background.
    EXPECT_GE(drawn.left, drawn.right) << "nothing but the cell's background";
}

TEST_F(ImageStripTest, TheHighlightTellsWhetherTheStripHasTheFocus)
{
    const struct {
        bool focused;
        COLORREF top;  // first row of the gradient
    } cases[] = {{true, RGB(210, 240, 250)}, {false, RGB(250, 250, 250)}};
    for (const auto& c : cases) {
        ::SetFocus(c.focused ? strip_.Hwnd() : host_.Hwnd());
        // Pumps so the repaint caused by the focus change has happened before the capture.
        PumpMessages();
        const CClientPicture picture(strip_.Hwnd());
        // Samples 60 pixels in from the left and 2 down from the top of the selected cell 0,
        // inside the first rows of its highlight gradient; each channel may differ by 2.
        const COLORREF pixel = picture.At(Cell(0).left + 60, Cell(0).top + 2);
        EXPECT_NEAR(GetRValue(c.top), GetRValue(pixel), 2) << c.focused;
        EXPECT_NEAR(GetGValue(c.top), GetGValue(pixel), 2) << c.focused;
        EXPECT_NEAR(GetBValue(c.top), GetBValue(pixel), 2) << c.focused;
    }
}

TEST_F(ImageStripTest, ContextMenuSelectsTheCellAndCopiesItsImage)
{
    std::vector<UINT> offered;
    tw::SetContextMenuTracker([&](HMENU popup, HWND, POINT) {
        for (int i = 0; i < ::GetMenuItemCount(popup); ++i)
            offered.push_back(::GetMenuItemID(popup, i));
        // The tracker stands in for the user, choosing the copy command without showing the menu.
        return static_cast<UINT>(tw::CImageStrip::kCopyCommand);
    });
    ::SendMessageA(strip_.Hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(strip_.Hwnd()), ScreenPointIn(1));
    EXPECT_EQ((std::vector<UINT>{ID_COPY_TO_CLIPBOARD, ID_SAVE_IMAGE}), offered);
    // A right-click on cell 1 moves the selection there before copying.
    EXPECT_EQ(1, ::SendMessageA(strip_.Hwnd(), LB_GETCURSEL, 0, 0));
    const Bytes dib = ReadClipboard(CF_DIB);
    ASSERT_GE(dib.size(), 40u);
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Offsets 4 and 8 hold biWidth and biHeight in a BITMAPINFOHEADER.
    std::memcpy(&width, dib.data() + 4, 4);
    std::memcpy(&height, dib.data() + 8, 4);
    EXPECT_EQ(32, width);
    EXPECT_EQ(32, height);
    // Beside it the forms that keep transparency: a bitmap with alpha and a PNG file.
    const Bytes dibV5 = ReadClipboard(CF_DIBV5);
    ASSERT_GE(dibV5.size(), 124u + 32 * 32 * 4);
    // 124 is sizeof(BITMAPV5HEADER), and offset 52 is its bV5AlphaMask, which must select the top
    // byte.
    EXPECT_EQ(Get32(dibV5, 0), 124u);
    EXPECT_EQ(Get32(dibV5, 52), 0xFF000000u) << "alpha mask";
    RgbaPixels png;
    // The PNG form is a registered format named "PNG".
    ASSERT_TRUE(DecodeRgbaPng(ReadClipboard(::RegisterClipboardFormatA("PNG")), png));
    EXPECT_EQ(png.width, 32u);
    tw::SRgbaImage pixels;
    ASSERT_TRUE(tw::DecodeBitmapImage(strip_.Group()->GetImage(1), pixels));
    // The pasted PNG must hold exactly the pixels of the cell's 32x32 image decoded directly.
    EXPECT_EQ(png.rgba, pixels.rgba);

    // Outside every cell there is no menu.
    offered.clear();
    // x = 650 lies past the last cell, which ends at 378, yet still inside the 700-pixel strip.
    POINT outside = {650, 20};
    ::ClientToScreen(strip_.Hwnd(), &outside);
    ::SendMessageA(strip_.Hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(strip_.Hwnd()),
                   MAKELPARAM(outside.x, outside.y));
    // The tracker was never called, so no menu was offered.
    EXPECT_TRUE(offered.empty());
}

TEST_F(ImageStripTest, ClearEmptiesTheStrip)
{
    strip_.Clear();
    EXPECT_EQ(0, ::SendMessageA(strip_.Hwnd(), LB_GETCOUNT, 0, 0));
    EXPECT_EQ(nullptr, strip_.Group());
    EXPECT_FALSE(strip_.HasSelection());
    // With no group shown, there is nothing to copy.
    EXPECT_FALSE(strip_.CopySelectedImage());
}

}  // namespace

namespace {

// A 318-byte .ico file can claim 65535 images: the strip must show such a group at once,
// not insert one list-box entry per slot.
TEST(ImageStripSlots, AGroupOf65535SlotsShowsPromptly)
{
    twtest::CGuiHost host;
    tw::CImageStrip strip;
    ASSERT_TRUE(strip.Create(host.Hwnd(), 7));
    host.ReflectFor(strip.Hwnd());
    ::MoveWindow(strip.Hwnd(), 0, 0, 700, 200, TRUE);
    const twtest::Bytes image = twtest::MakeBitmapImage(32, 32, 4);
    auto group = std::make_unique<tw::CIconGroup>();
    // Makes 65535 empty slots and fills only slot 1, much as an .ico file claiming that many
    // images would.
    group->Resize(0xFFFF);
    group->GetImage(1).Assign(image.data(), static_cast<std::uint32_t>(image.size()));
    // The time covers both ShowGroup and the painting done by the pump.
    const DWORD start = ::GetTickCount();
    strip.ShowGroup(std::move(group));
    twtest::PumpMessages();
    const DWORD elapsed = ::GetTickCount() - start;
    // There is still one list-box entry per slot, and the first one is selected.
    EXPECT_EQ(0xFFFF, ::SendMessageA(strip.Hwnd(), LB_GETCOUNT, 0, 0));
    EXPECT_EQ(0, ::SendMessageA(strip.Hwnd(), LB_GETCURSEL, 0, 0));
    // Minutes before; a generous bound for a loaded machine.
    EXPECT_LT(elapsed, 3000u);
    ::SendMessageA(strip.Hwnd(), LB_SETCURSEL, 1, 0);
    // Selecting the filled slot 1 counts as a selection.
    EXPECT_TRUE(strip.HasSelection());
}

}  // namespace
