// Bitmap files whose headers do not fit the file are refused before the system loads them.
#include <gtest/gtest.h>

#include "framework/core/BitmapFile.h"

#include <cstdint>
#include <string>

namespace {

// Writes the low size bytes of value little-endian at offset at, dropping any higher bytes, so
// Put(b, 26, 1, 2) stores 01 00; the string must already reach at + size.
void Put(std::string& bytes, std::size_t at, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// A whole bitmap file with a 40-byte info header and a full colour table for bits <= 8.
std::string Bitmap(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression = 0)
{
    // Only depths up to 8 get a colour table of 2^bits four-byte entries, so 8 bits gives 256
    // entries and a pixel offset of 14 + 40 + 1024 = 1078.
    const std::uint32_t colours = bits <= 8 ? 1u << bits : 0;
    const std::uint32_t offset = 14 + 40 + colours * 4;
    // Rows are padded to whole 32-bit words: 64 pixels at 24 bits give (1536 + 31) / 32 * 4 = 192
    // bytes a row, so a 64 x 48 file is 54 + 192 * 48 = 9270 bytes.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * bits + 31) / 32 * 4;
    // A negative height marks a top-down image, so its magnitude sets the number of rows.
    std::string bytes(offset + stride * static_cast<std::uint32_t>(height < 0 ? -height : height), '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
    Put(bytes, 10, offset, 4);
    Put(bytes, 14, 40, 4);
    Put(bytes, 18, static_cast<std::uint32_t>(width), 4);
    Put(bytes, 22, static_cast<std::uint32_t>(height), 4);
    Put(bytes, 26, 1, 2);
    Put(bytes, 28, static_cast<std::uint32_t>(bits), 2);
    Put(bytes, 30, compression, 4);
    return bytes;
}

bool Fits(const std::string& file)
{
    // The checker sees only the first kHeadBytes (all of the file when it is shorter, as substr
    // clamps) together with the real file size, so each row is judged by its header against its
    // length.
    return tw::bitmapfile::Fits(file.substr(0, tw::bitmapfile::kHeadBytes), file.size());
}

TEST(BitmapFile, HeadersMustDescribeWhatTheFileHolds)
{
    // Keeps the 54 header bytes of a file that claims 12288 * 4096 = 50,331,648 pixel bytes,
    // followed by only 100 of them.
    std::string claimsHuge = Bitmap(4096, 4096, 24).substr(0, 54 + 100);
    std::string badOffset = Bitmap(16, 16, 24);
    // Moves the pixel offset far beyond the end of a 16 x 16 file that is otherwise whole.
    Put(badOffset, 10, 0xFFFFFF00u, 4);
    std::string core = Bitmap(16, 16, 24);  // a 12-byte header with 16-bit sides
    // Erasing 28 bytes at 26 shrinks the 40-byte header to 12, after which width, height, planes
    // and bits are rewritten at 18, 20, 22 and 24, and the pixels start at 26.
    core.erase(26, 28);
    Put(core, 10, 26, 4);
    Put(core, 14, 12, 4);
    Put(core, 18, 16, 2);
    Put(core, 20, 16, 2);
    Put(core, 22, 1, 2);
    Put(core, 24, 24, 2);
    const struct {
        const char* what;
        std::string file;
        bool fits;
    } rows[] = {
        {"24-bit", Bitmap(64, 48, 24), true},
        {"8-bit with its colour table", Bitmap(16, 16, 8), true},
        {"top-down 32-bit bit fields", Bitmap(16, -16, 32, 3) + std::string(12, '\0'), true},
        {"old 12-byte header", core, true},
        {"cut to 200 bytes", Bitmap(64, 48, 24).substr(0, 200), false},
        {"cut to 60 bytes", Bitmap(64, 48, 24).substr(0, 60), false},
        {"4096 x 4096 over 100 bytes", claimsHuge, false},
        {"colour table cut", Bitmap(16, 16, 8).substr(0, 54 + 100), false},
        {"pixels behind the end", badOffset, false},
        {"wider than 4096", Bitmap(4097, 1, 1), false},
        {"no height", Bitmap(16, 0, 24), false},
        {"run-length pixels", Bitmap(16, 16, 8, 1), false},
        {"2 bits per pixel", Bitmap(16, 16, 2), false},
        {"not a bitmap", std::string("GIF89a") + std::string(100, '\0'), false},
        {"empty", std::string(), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Fits(row.file), row.fits) << row.what;
}

}  // namespace
