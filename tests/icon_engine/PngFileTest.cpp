/*
 * Converts icon images to PNG files and to 32-bit alpha DIBs, and checks the pixels by decoding
 * the PNGs again. TwoByTwo hand-builds tiny bitmap images with a known palette, known rows and a
 * mask, so the expected RGBA bytes can be written out in full. Damaged headers must make
 * BuildPngFile fail, leave its output empty and give a reason.
 */
#include "icon_engine/IconImage.h"
#include "icon_engine/png/PngFile.h"
#include "tests/support/IconFixtures.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using twtest::Bytes;

CIconImage ImageOf(const Bytes& bytes)
{
    return CIconImage(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// A 2x2 image at the given depth whose stored rows (bottom-up) are given, with a mask whose
// first stored row hides its left pixel.
Bytes TwoByTwo(std::uint16_t bits, const std::vector<Bytes>& storedRows, const std::vector<std::uint32_t>& palette = {})
{
    // The height field is 4, twice the 2 rows, because the AND mask is stored after the colour
    // rows.
    Bytes b(40, 0);
    twtest::Put32(b, 0, 40);
    twtest::Put32(b, 4, 2);
    twtest::Put32(b, 8, 4);
    twtest::Put16(b, 12, 1);
    twtest::Put16(b, 14, bits);
    // Each palette colour is written low byte first, so 0x00FF0000 (red) is stored as 00 00 FF 00,
    // in blue-green-red-zero order.
    for (std::uint32_t colour : palette)
        for (int shift = 0; shift < 32; shift += 8)
            b.push_back(static_cast<std::uint8_t>(colour >> shift));
    // Depths up to 8 bits get a full table of 2^bits entries, padded with zeros.
    if (bits <= 8)
        b.resize(40 + 4 * (std::size_t{1} << bits), 0);
    for (const Bytes& row : storedRows) {
        Bytes padded = row;
        padded.resize((row.size() + 3) / 4 * 4, 0);
        b.insert(b.end(), padded.begin(), padded.end());
    }
    // Two 1-bit mask rows, each padded to 4 bytes; 0x80 sets the left pixel of the first stored
    // (bottom) row.
    const Bytes mask = {0x80, 0, 0, 0, 0x00, 0, 0, 0};
    b.insert(b.end(), mask.begin(), mask.end());
    return b;
}

twtest::RgbaPixels PixelsOf(const Bytes& image)
{
    Bytes png;
    twtest::RgbaPixels pixels;
    EXPECT_TRUE(BuildPngFile(ImageOf(image), png));
    EXPECT_TRUE(twtest::DecodeRgbaPng(png, pixels));
    return pixels;
}

// Worked 1-bit case: stored row {0x40} gives indexes 0,1 (blue, white), the bottom row, whose blue
// is masked to alpha 0. Stored row {0x80} gives 1,0 (white, blue), the top row, which is output
// first.
TEST(PngFile, BitmapImagesBecomeRgbaWithTheirTransparency)
{
    // Top row first in the result: the stored second row, then the first, whose left pixel
    // the mask hides.
    const std::uint32_t red = 0x00FF0000, green = 0x0000FF00, blue = 0x000000FF, white = 0x00FFFFFF;
    const struct {
        const char* what;
        Bytes image;
        Bytes expected;
    } cases[] = {
        {"1 bit", TwoByTwo(1, {{0x40}, {0x80}}, {blue, white}),
         {255, 255, 255, 255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 255, 255, 255}},
        {"4 bits", TwoByTwo(4, {{0x12}, {0x30}}, {0, red, green, blue}),
         {0, 0, 255, 255, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 255}},
        {"8 bits", TwoByTwo(8, {{1, 2}, {3, 0}}, {0, red, green, blue}),
         {0, 0, 255, 255, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 255}},
        {"16 bits (5-5-5)", TwoByTwo(16, {{0x00, 0x7C, 0xE0, 0x03}, {0x1F, 0x00, 0xFF, 0x7F}}),
         {0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255}},
        {"24 bits", TwoByTwo(24, {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 0, 0, 0}}),
         {0, 0, 255, 255, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 255}},
        {"32 bits with alpha: the mask is ignored",
         TwoByTwo(32, {{0, 0, 255, 128, 0, 255, 0, 255}, {255, 0, 0, 10, 0, 0, 0, 0}}),
         {0, 0, 255, 10, 0, 0, 0, 0, 255, 0, 0, 128, 0, 255, 0, 255}},
        {"32 bits, alpha 0 everywhere: opaque but for the mask",
         TwoByTwo(32, {{0, 0, 255, 0, 0, 255, 0, 0}, {255, 0, 0, 0, 0, 0, 0, 0}}),
         {0, 0, 255, 255, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 255}},
    };
    for (const auto& c : cases) {
        const twtest::RgbaPixels pixels = PixelsOf(c.image);
        EXPECT_EQ(pixels.width, 2u) << c.what;
        EXPECT_EQ(pixels.height, 2u) << c.what;
        EXPECT_EQ(pixels.rgba, c.expected) << c.what;
    }
}

TEST(PngFile, AlphaDibHoldsTheSamePixelsBottomUp)
{
    SRgbaImage pixels;
    ASSERT_TRUE(DecodeBitmapImage(ImageOf(TwoByTwo(4, {{0x12}, {0x30}}, {0, 0x00FF0000, 0x0000FF00, 0x000000FF})),
                                  pixels));
    const Bytes dib = BuildAlphaDib(pixels);
    // A 124-byte header plus 2x2 pixels of 4 bytes, with a height of 2 because no mask rows
    // follow.
    ASSERT_EQ(dib.size(), 124u + 16u);
    EXPECT_EQ(twtest::Get32(dib, 0), 124u);
    EXPECT_EQ(twtest::Get32(dib, 8), 2u);
    EXPECT_EQ(twtest::Get16(dib, 14), 32u);
    // Offset 52 of this 124-byte header is the alpha channel mask.
    EXPECT_EQ(twtest::Get32(dib, 52), 0xFF000000u) << "alpha mask";
    // First stored row: the bottom one, its left pixel hidden by the mask.
    EXPECT_EQ(Bytes(dib.begin() + 124, dib.end()),
              (Bytes{0, 0, 255, 0, 0, 255, 0, 255, 255, 0, 0, 255, 0, 0, 0, 255}));
}

TEST(PngFile, PngFramesAreWrittenByteForByte)
{
    const Bytes frame = twtest::MakePngImage(256, 256);
    Bytes png;
    ASSERT_TRUE(BuildPngFile(ImageOf(frame), png));
    // A PNG frame comes out as the very same bytes, not re-encoded.
    EXPECT_EQ(png, frame);
}

TEST(PngFile, DamagedImagesWriteNothingAndSayWhy)
{
    Bytes cut = twtest::MakeBitmapImage(32, 32, 8);
    cut.resize(cut.size() - 1);
    Bytes huge = twtest::MakeBitmapImage(16, 16, 1);
    twtest::Put32(huge, 4, 100000);
    Bytes compressed = twtest::MakeBitmapImage(16, 16, 8);
    twtest::Put32(compressed, 16, 1);
    Bytes flat = twtest::MakeBitmapImage(16, 16, 8);
    // Offset 4 is the width, 8 the height (set here to 1 for both image and mask) and 16 the
    // compression.
    twtest::Put32(flat, 8, 1);
    const Bytes shortHeader(10, 0);
    for (const Bytes& image : {cut, huge, compressed, flat, shortHeader}) {
        // Output is filled in advance so the test can see that a failure clears it.
        Bytes png{1, 2, 3};
        TStdStr reason;
        EXPECT_FALSE(BuildPngFile(ImageOf(image), png, &reason));
        EXPECT_TRUE(png.empty());
        EXPECT_FALSE(reason.empty());
    }
}

TEST(PngFile, ProposedNameCarriesTheImageSize)
{
    // The size is appended to the base name as "-<width>x<height>".
    EXPECT_EQ(PngImageBaseName("shell32.dll - 3", ImageOf(twtest::MakeBitmapImage(48, 48, 32))),
              "shell32.dll - 3-48x48");
}

}  // namespace
}  // namespace tw
