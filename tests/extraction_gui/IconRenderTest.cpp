// Icons made from image bytes and the clipboard forms.
#include <gtest/gtest.h>

#include <cstring>

#include "GuiHost.h"
#include "icon_engine/win/Clipboard_win.h"
#include "icon_engine/win/IconRender_win.h"
#include "icon_engine/win/ResourceModule_win.h"

namespace {

using namespace twtest;

struct SIconSize {
    int width;
    int height;
};

// GetIconInfo hands back bitmaps that the caller must delete. A monochrome icon has no colour
// bitmap, and its mask stacks the AND and XOR halves, so a 32x32 one has a 32x64 mask and its
// height is halved. Returns {0, 0} when the icon cannot be read.
SIconSize SizeOf(HICON icon)
{
    ICONINFO info = {};
    if (!::GetIconInfo(icon, &info))
        return {0, 0};
    BITMAP mask = {};
    ::GetObjectA(info.hbmMask, sizeof(mask), &mask);
    const int height = info.hbmColor ? mask.bmHeight : mask.bmHeight / 2;
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return {mask.bmWidth, height};
}

TEST(IconRender, MakesIconsOfTheImagesOwnSize)
{
    // The cases cover 1, 4, 8 and 32 bits per pixel and a PNG, each expected to come back square
    // at its own size.
    const struct {
        Bytes bytes;
        int size;
    } cases[] = {
        {MakeBitmapImage(16, 16, 1), 16},  {MakeBitmapImage(32, 32, 4), 32}, {MakeBitmapImage(24, 24, 8), 24},
        {MakeBitmapImage(48, 48, 32), 48}, {MakePngImage(256, 256), 256},
    };
    for (const auto& c : cases) {
        const tw::CIconImage image(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()));
        const tw::CIconHandle icon = tw::MakeIcon(image);
        ASSERT_TRUE(icon) << c.size;
        const SIconSize size = SizeOf(icon.Get());
        EXPECT_EQ(c.size, size.width);
        EXPECT_EQ(c.size, size.height);
    }
    // An image built from no bytes yields no icon.
    EXPECT_FALSE(tw::MakeIcon(tw::CIconImage()));
}

// Leaves the header all zero when the data is shorter than a header, so the biSize check fails
// instead of reading past the end.
BITMAPINFOHEADER HeaderOf(const Bytes& dib)
{
    BITMAPINFOHEADER header = {};
    if (dib.size() >= sizeof(header))
        std::memcpy(&header, dib.data(), sizeof(header));
    return header;
}

TEST(Clipboard, HoldsABitmapOfTheImagesTrueSize)
{
    const struct {
        Bytes bytes;
        int size;
        int bitCount;
    } cases[] = {
        {MakeBitmapImage(32, 32, 4), 32, 4},
        {MakeBitmapImage(48, 48, 32), 48, 32},
        {MakePngImage(256, 256), 256, 32},  // drawn into a bitmap, never handed over as PNG bytes
    };
    for (const auto& c : cases) {
        const tw::CIconImage image(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()));
        ASSERT_TRUE(tw::PutImageOnClipboard(image));
        const Bytes dib = ReadClipboard(CF_DIB);
        const BITMAPINFOHEADER header = HeaderOf(dib);
        // 40 is sizeof(BITMAPINFOHEADER); biHeight equal to the positive size means the rows are
        // stored bottom-up.
        EXPECT_EQ(40u, header.biSize);
        EXPECT_EQ(c.size, header.biWidth);
        EXPECT_EQ(c.size, header.biHeight);
        EXPECT_EQ(c.bitCount, header.biBitCount);
        EXPECT_EQ(static_cast<DWORD>(BI_RGB), header.biCompression);
    }
}

TEST(Clipboard, APngImageKeepsItsColoursAndAlpha)
{
    // The fixture's pixel (x, y) is red 12x+y, green 12x+y+3, blue 12x+y+6, alpha 12x+y+9 (mod 256).
    const Bytes png = MakePngImage(64, 64);
    ASSERT_TRUE(tw::PutImageOnClipboard(tw::CIconImage(png.data(), static_cast<std::uint32_t>(png.size()))));
    const Bytes dib = ReadClipboard(CF_DIB);
    ASSERT_GE(dib.size(), 40u + 64 * 64 * 4);
    const int x = 20;
    const int y = 0;
    // This assumes no colour table follows the 40-byte header. Rows are bottom-up, so y = 0 is
    // stored as row 63: the offset for (20, 0) is 40 + 4 * (63 * 64 + 20) = 16248. The bytes are
    // in blue, green, red, alpha order, and the fixture formula gives red 240, green 243, blue 246
    // and alpha 249, which the tolerances below allow for small rounding.
    const std::uint8_t* pixel = dib.data() + 40 + 4 * ((63 - y) * 64 + x);  // bottom-up rows
    EXPECT_NEAR(249, pixel[3], 3);  // alpha
    EXPECT_NEAR(240, pixel[2], 4);  // red
    EXPECT_NEAR(243, pixel[1], 4);  // green
    EXPECT_NEAR(246, pixel[0], 4);  // blue
}

TEST(Clipboard, HoldsTextWithItsTerminator)
{
    const std::string path = "Z:\\tmp\\Some Folder\\library.dll";
    ASSERT_TRUE(tw::CopyTextToClipboard(nullptr, path));
    const Bytes text = ReadClipboard(CF_TEXT);
    // Length plus one requires the terminating NUL to have been copied; the string constructor
    // then stops at that NUL.
    ASSERT_GE(text.size(), path.size() + 1);
    EXPECT_EQ(path, std::string(reinterpret_cast<const char*>(text.data())));
}

}  // namespace
