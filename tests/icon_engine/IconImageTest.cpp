/*
 * Tests how CIconImage derives width, height and depth from a bitmap header or a PNG IHDR chunk,
 * and when an image too short for its header counts as having none. It also checks that CIconGroup
 * copies own their images and that the CIconFileTable singleton hands out one index per Add.
 * Headers are built byte by byte or patched into fixtures, so each expectation ties one stored
 * field to one derived value.
 */
#include "icon_engine/IconFileTable.h"
#include "icon_engine/IconImage.h"
#include "tests/support/IconFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tw {
namespace {

using twtest::Bytes;

CIconImage ImageOf(const Bytes& bytes)
{
    return CIconImage(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

struct HeaderCase {
    // headerHeight is the stored field. height is what Height() must return: half of it, truncated
    // toward zero, so 64 gives 32, 33 gives 16 and -33 gives -16.
    std::int32_t width, headerHeight;
    std::uint16_t planes, bitCount;
    std::int32_t height;
    // bits is planes times bit count (2 x 2 = 4, 0 x 8 = 0). colours is 2 to the power of bits,
    // except that 32 bits gives 1, the same as 0 bits.
    std::uint32_t bits, colours;
};

TEST(IconImage, HeaderFieldsAndDerivedValues)
{
    const HeaderCase cases[] = {
        {32, 64, 1, 4, 32, 4, 16},          {48, 96, 1, 32, 48, 32, 1},      {16, 32, 1, 1, 16, 1, 2},
        {32, 64, 1, 16, 32, 16, 65536},     {32, 64, 0, 8, 32, 0, 1},        {24, 33, 1, 24, 16, 24, 16777216},
        {24, -33, 1, 8, -16, 8, 256},       {16, 32, 2, 2, 16, 4, 16},
    };
    for (const HeaderCase& c : cases) {
        // 16 bytes is the least that still counts as a header. Width, height, planes and bit count
        // lie at 4, 8, 12 and 14, little-endian.
        Bytes bytes(16, 0);
        twtest::Put32(bytes, 4, static_cast<std::uint32_t>(c.width));
        twtest::Put32(bytes, 8, static_cast<std::uint32_t>(c.headerHeight));
        twtest::Put16(bytes, 12, c.planes);
        twtest::Put16(bytes, 14, c.bitCount);
        const CIconImage image = ImageOf(bytes);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.headerHeight << " " << c.planes << "*" << c.bitCount);
        EXPECT_TRUE(image.HasHeader());
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.Height(), c.height);
        EXPECT_EQ(image.BitsPerPixel(), c.bits);
        EXPECT_EQ(image.BitCount(), c.bitCount);
        EXPECT_EQ(image.ColorCount(), c.colours);
    }
}

// A chunk put between IHDR and the image data (the CRC is not checked).
Bytes WithChunkAfterIhdr(Bytes png, const char* type, std::size_t length)
{
    // A chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte CRC, all left
    // zero here.
    Bytes chunk(12 + length, 0);
    chunk[0] = static_cast<std::uint8_t>(length >> 24), chunk[1] = static_cast<std::uint8_t>(length >> 16);
    chunk[2] = static_cast<std::uint8_t>(length >> 8), chunk[3] = static_cast<std::uint8_t>(length);
    std::copy(type, type + 4, chunk.begin() + 4);
    // The 8-byte signature plus the IHDR chunk (12 + 13 data bytes) end at offset 33, so the new
    // chunk lands right after IHDR.
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

// Windows draws every PNG frame as 32-bit ARGB: a frame with alpha counts 32 bits, whatever
// IHDR says of its channels.
TEST(IconImage, PngTakesSizeAndDepthFromIhdr)
{
    // A tRNS chunk makes any colour type count 32 bits, while tEXt changes nothing. 16 bits per
    // channel still gives 32 with alpha and 24 without. Palette and grey images without alpha keep
    // their IHDR depth (8 and 1).
    struct PngCase {
        std::uint32_t size;
        std::uint8_t depth, colourType;
        const char* chunk;  // a chunk before the image data, or none
        std::uint32_t bits;
    } cases[] = {
        {256, 8, 6, nullptr, 32}, {256, 8, 2, nullptr, 24}, {48, 8, 3, nullptr, 8}, {16, 1, 0, nullptr, 1},
        {32, 8, 4, nullptr, 32},  {64, 16, 6, nullptr, 32}, {48, 8, 2, "tRNS", 32}, {48, 8, 3, "tRNS", 32},
        {16, 8, 0, "tRNS", 32},   {48, 8, 2, "tEXt", 24},   {48, 16, 2, nullptr, 24},
    };
    for (const PngCase& c : cases) {
        Bytes png = twtest::MakePngImage(c.size, c.size, c.depth, c.colourType);
        if (c.chunk)
            png = WithChunkAfterIhdr(png, c.chunk, 6);
        const CIconImage image = ImageOf(png);
        SCOPED_TRACE(testing::Message() << c.size << " type " << int(c.colourType) << (c.chunk ? c.chunk : ""));
        EXPECT_TRUE(image.IsPng());
        EXPECT_EQ(image.Width(), static_cast<std::int32_t>(c.size));
        EXPECT_EQ(image.Height(), static_cast<std::int32_t>(c.size));
        EXPECT_EQ(image.BitsPerPixel(), c.bits);
    }
}

TEST(IconImage, ImagesTooShortForTheirHeaderCountAsEmpty)
{
    const Bytes png = twtest::MakePngImage(256, 256);
    const Bytes bitmap = twtest::MakeBitmapImage(32, 32, 4);
    // A bitmap cut to 15 bytes, a PNG cut inside IHDR at 25 bytes, a bare PNG signature, and
    // nothing at all.
    for (const Bytes& cut : {Bytes(bitmap.begin(), bitmap.begin() + 15), Bytes(png.begin(), png.begin() + 25),
                             Bytes(png.begin(), png.begin() + 8), Bytes{}}) {
        const CIconImage image = ImageOf(cut);
        EXPECT_FALSE(image.HasHeader()) << cut.size();
        EXPECT_EQ(image.Width(), 0);
        EXPECT_EQ(image.Height(), 0);
        EXPECT_EQ(image.BitsPerPixel(), 0u);
    }
    // One byte more, 16 in all, is enough for a bitmap header.
    EXPECT_TRUE(ImageOf(Bytes(bitmap.begin(), bitmap.begin() + 16)).HasHeader());
}

TEST(IconGroup, CopiesAreDeepAndResizeKeepsOrder)
{
    auto source = std::make_unique<CIconGroup>();
    source->PushBack(ImageOf(twtest::MakeBitmapImage(16, 16, 4, 1)));
    source->PushBack(ImageOf(twtest::MakeBitmapImage(32, 32, 8, 2)));
    // The copy is taken before the source is changed and destroyed, and it must keep both images.
    const CIconGroup copy = *source;
    source->GetImage(0).Assign(nullptr, 0);
    EXPECT_EQ(copy.GetImage(0).Width(), 16);
    source.reset();
    EXPECT_EQ(copy.GetImageCount(), 2u);
    EXPECT_EQ(copy.GetImage(1).Width(), 32);

    CIconGroup group = copy;
    // Growing adds empty slots at the end; shrinking keeps the first ones.
    group.Resize(4);
    EXPECT_EQ(group.GetImageCount(), 4u);
    EXPECT_TRUE(group.GetImage(3).IsEmpty());
    group.Resize(1);
    EXPECT_EQ(group.GetImage(0), copy.GetImage(0));
}

TEST(IconFileTable, SamePathTwiceGetsTwoIndices)
{
    // The table is a process-wide singleton, so it is cleared at the start and again at the end.
    CIconFileTable& table = CIconFileTable::Instance();
    table.Clear();
    const std::uint32_t first = table.Add("a.dll");
    const std::uint32_t second = table.Add("a.dll");
    // Add does not look for an equal path: each call gets its own index.
    EXPECT_NE(first, second);
    EXPECT_EQ(table.Get(second), "a.dll");
    EXPECT_EQ(table.Count(), 2u);
    table.Clear();
    EXPECT_EQ(table.Count(), 0u);
    // After Clear, an index out of range reads as an empty string.
    EXPECT_EQ(table.Get(0), "");
}

}  // namespace
}  // namespace tw
