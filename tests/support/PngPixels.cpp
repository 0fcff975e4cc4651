/*
 * Decodes only 8-bit, non-interlaced RGBA PNGs up to 4096 pixels a side into out, packed at 4
 * bytes a pixel, and returns false on anything else. The chunk walk checks each chunk's length and
 * CRC, reads IHDR and gathers all IDAT data. zlib's uncompress then inflates the data, and each
 * row is unfiltered against the row already decoded above it.
 */
#include "tests/support/PngPixels.h"

#include <cstdlib>
#include <zlib.h>

namespace twtest {
namespace {

std::uint32_t BigEndian32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

}  // namespace

bool DecodeRgbaPng(const std::vector<std::uint8_t>& file, RgbaPixels& out)
{
    // The minimum is the signature plus a whole IHDR chunk: 4 bytes of length, 4 of type, 13 of
    // data and 4 of CRC.
    if (file.size() < 8 + 25)
        return false;
    std::vector<std::uint8_t> packed;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = BigEndian32(&file[at]);
        // Comparing against the remaining bytes keeps a huge length from overflowing the bound.
        if (length > file.size() - at - 12)
            return false;
        const std::uint8_t* type = &file[at + 4];
        const std::uint8_t* data = type + 4;
        if (crc32(crc32(0L, Z_NULL, 0), type, length + 4) != BigEndian32(data + length))
            return false;
        if (std::equal(type, type + 4, "IHDR")) {
            out.width = BigEndian32(data);
            out.height = BigEndian32(data + 4);
            // Requires bit depth 8, colour type 6 and interlace 0.
            if (data[8] != 8 || data[9] != 6 || data[12] != 0 || out.width > 4096 || out.height > 4096)
                return false;
        } else if (std::equal(type, type + 4, "IDAT")) {
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    const std::size_t stride = std::size_t{out.width} * 4;
    std::vector<std::uint8_t> rows((stride + 1) * out.height);
    uLongf size = static_cast<uLongf>(rows.size());
    // The inflated size must be exactly one filter byte plus stride per row, for example (16 + 1)
    // * 4 = 68 bytes for a 4x4 image.
    if (uncompress(rows.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || size != rows.size())
        return false;
    out.rgba.assign(stride * out.height, 0);
    for (std::uint32_t y = 0; y < out.height; ++y) {
        const std::uint8_t filter = rows[y * (stride + 1)];
        const std::uint8_t* in = &rows[y * (stride + 1) + 1];
        std::uint8_t* row = &out.rgba[y * stride];
        const std::uint8_t* up = y ? row - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // a, b and c are the bytes one pixel to the left, above and above-left in the decoded
            // output, and are zero outside the image. The sum wraps to a byte.
            const int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
            int predicted = 0;
            switch (filter) {
            case 0: break;
            case 1: predicted = a; break;
            case 2: predicted = b; break;
            case 3: predicted = (a + b) / 2; break;
            case 4: predicted = Paeth(a, b, c); break;
            default: return false;
            }
            row[i] = static_cast<std::uint8_t>(in[i] + predicted);
        }
    }
    return true;
}

}  // namespace twtest
