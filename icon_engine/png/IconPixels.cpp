/*
 * Turns a bitmap icon image (header, optional bit-field masks, palette, bottom-up colour rows,
 * then a 1-bit mask) into top-down RGBA, and turns RGBA back into a 32-bit bitmap with an alpha
 * mask. Before DecodeBitmapImage reads any pixel, ReadLayout checks the header and computes every
 * offset and stride, making sure each region lies inside the data. PixelValue pulls one raw value
 * from a row, and Channel scales masked fields to 8 bits.
 */
#include "icon_engine/png/IconPixels.h"

#include "icon_engine/ByteReader.h"

namespace tw {
namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

bool Fail(TStdStr* reason, const char* why)
{
    if (reason)
        *reason = why;
    return false;
}

// One channel out of a pixel value through its mask, scaled to 8 bits.
std::uint8_t Channel(std::uint32_t value, std::uint32_t mask)
{
    // A zero mask would make the shift loop below run forever, so it yields 0. Example: mask
    // 0x7C00 gives shift 10 and max 31; a field of 16 becomes (16*255+15)/31 = 132, and 31 becomes
    // 255.
    if (mask == 0)
        return 0;
    unsigned shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const std::uint32_t max = mask >> shift;
    return static_cast<std::uint8_t>((std::uint64_t{(value & mask) >> shift} * 255 + max / 2) / max);
}

// Offsets are counted from the start of the image data; strides are in bytes, with each row padded
// to a multiple of 4.
struct SBitmapLayout {
    std::uint32_t width = 0, height = 0, bits = 0;
    std::uint64_t paletteAt = 0, paletteEntries = 0;
    std::uint64_t colourAt = 0, colourStride = 0;
    std::uint64_t maskAt = 0, maskStride = 0;
    std::uint32_t masks[3] = {0, 0, 0};  // red, green, blue for 16 and 32 bits
};

bool ReadLayout(CByteReader& r, SBitmapLayout& l, TStdStr* reason)
{
    const std::uint32_t headerSize = r.U32At(0);
    const std::int32_t width = r.I32At(4);
    // The height field counts the colour rows and the mask rows together, and is halved below.
    const std::int32_t doubledHeight = r.I32At(8);
    const std::uint32_t compression = r.U32At(16);
    const std::uint32_t coloursUsed = r.U32At(32);
    // bits is the product of planes and bits per plane.
    l.bits = std::uint32_t{r.U16At(12)} * r.U16At(14);
    if (r.Failed() || headerSize < 40 || headerSize > r.Size())
        return Fail(reason, "the image header is damaged");
    if (width <= 0 || doubledHeight / 2 <= 0)
        return Fail(reason, "the image has no valid size");
    l.width = static_cast<std::uint32_t>(width);
    l.height = static_cast<std::uint32_t>(doubledHeight / 2);
    if (l.width > kMaxPixelSide || l.height > kMaxPixelSide)
        return Fail(reason, "the image is too large");
    const bool masked = compression == kBiBitfields && (l.bits == 16 || l.bits == 32);
    if (!(compression == kBiRgb || masked) ||
        !(l.bits == 1 || l.bits == 4 || l.bits == 8 || l.bits == 16 || l.bits == 24 || l.bits == 32))
        return Fail(reason, "the image's colour format is not supported");

    // at advances over each region in turn: the header, then the masks when they sit after a
    // 40-byte header, then the palette, colour rows and mask rows.
    std::uint64_t at = headerSize;
    if (masked) {
        // The three masks follow a 40-byte header; larger headers hold them at the same place.
        for (int i = 0; i < 3; ++i)
            l.masks[i] = r.U32At(40 + 4 * i);
        if (headerSize == 40)
            at += 12;
    } else if (l.bits == 16) {
        l.masks[0] = 0x7C00, l.masks[1] = 0x03E0, l.masks[2] = 0x001F;
    } else if (l.bits == 32) {
        l.masks[0] = 0xFF0000, l.masks[1] = 0xFF00, l.masks[2] = 0xFF;
    }
    // When no colour count is given, images of 8 bits or fewer have a full palette (2, 16 or 256
    // entries) and deeper ones have none.
    l.paletteEntries = coloursUsed ? coloursUsed : (l.bits <= 8 ? std::uint64_t{1} << l.bits : 0);
    l.paletteAt = at;
    if (!r.Has(at, l.paletteEntries * 4))
        return Fail(reason, "the image is cut short");
    at += l.paletteEntries * 4;
    // Example: 20 pixels at 4 bits need 80 bits, padded to 96, so 12 bytes; the 1-bit mask row
    // needs 20 bits, so 4 bytes.
    l.colourStride = (std::uint64_t{l.width} * l.bits + 31) / 32 * 4;
    l.maskStride = (std::uint64_t{l.width} + 31) / 32 * 4;
    l.colourAt = at;
    l.maskAt = at + l.colourStride * l.height;
    if (r.Failed() || !r.Has(l.colourAt, l.colourStride * l.height) || !r.Has(l.maskAt, l.maskStride * l.height))
        return Fail(reason, "the image is cut short");
    return true;
}

std::uint32_t PixelValue(const std::uint8_t* row, std::uint32_t x, std::uint32_t bits)
{
    switch (bits) {
    // 1-bit and 4-bit values are packed from the high bits of each byte down; wider values are
    // little-endian.
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
    case 8: return row[x];
    case 16: return row[2 * x] | row[2 * x + 1] << 8;
    case 24: return row[3 * x] | row[3 * x + 1] << 8 | std::uint32_t{row[3 * x + 2]} << 16;
    default: return row[4 * x] | row[4 * x + 1] << 8 | std::uint32_t{row[4 * x + 2]} << 16 |
                    std::uint32_t{row[4 * x + 3]} << 24;
    }
}

}  // namespace

bool DecodeBitmapImage(const CIconImage& image, SRgbaImage& out, TStdStr* reason)
{
    if (image.IsPng())
        return Fail(reason, "the image is a PNG image");
    if (!image.HasHeader())
        return Fail(reason, "the image is empty or cut short");
    CByteReader r(image.Data(), image.Size());
    SBitmapLayout l;
    if (!ReadLayout(r, l, reason))
        return false;
    const std::uint8_t* bytes = image.Data();
    out.width = l.width;
    out.height = l.height;
    // Pixels start at zero, so a palette index past the end of the palette stays black with only
    // its alpha set.
    out.rgba.assign(std::size_t{l.width} * l.height * 4, 0);

    // A 32-bit image whose alpha is 0 everywhere is drawn opaque, its mask deciding.
    bool useAlpha = false;
    // Only the default 32-bit layout is scanned, and the scan stops at the first non-zero alpha
    // byte; other masks always take the mask's transparency.
    if (l.bits == 32 && l.masks[0] == 0xFF0000 && l.masks[1] == 0xFF00 && l.masks[2] == 0xFF) {
        for (std::uint64_t y = 0; y < l.height && !useAlpha; ++y) {
            const std::uint8_t* row = bytes + l.colourAt + y * l.colourStride;
            for (std::uint32_t x = 0; x < l.width && !useAlpha; ++x)
                useAlpha = row[4 * x + 3] != 0;
        }
    }
    for (std::uint32_t y = 0; y < l.height; ++y) {
        // Rows are stored bottom-up.
        const std::uint64_t stored = l.height - 1 - y;
        const std::uint8_t* row = bytes + l.colourAt + stored * l.colourStride;
        const std::uint8_t* mask = bytes + l.maskAt + stored * l.maskStride;
        std::uint8_t* px = out.rgba.data() + std::size_t{y} * l.width * 4;
        for (std::uint32_t x = 0; x < l.width; ++x, px += 4) {
            const std::uint32_t v = PixelValue(row, x, l.bits);
            if (l.bits <= 8) {
                if (v < l.paletteEntries) {
                    const std::uint8_t* entry = bytes + l.paletteAt + 4 * std::uint64_t{v};
                    // Palette entries are stored as blue, green, red, unused.
                    px[0] = entry[2], px[1] = entry[1], px[2] = entry[0];
                }
            } else if (l.bits == 24) {
                px[0] = static_cast<std::uint8_t>(v >> 16), px[1] = static_cast<std::uint8_t>(v >> 8),
                px[2] = static_cast<std::uint8_t>(v);
            } else {
                px[0] = Channel(v, l.masks[0]), px[1] = Channel(v, l.masks[1]), px[2] = Channel(v, l.masks[2]);
            }
            // A set mask bit marks a transparent pixel; with useAlpha, the alpha is the top byte
            // of the 32-bit value, which is the stored fourth byte.
            const bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
            px[3] = useAlpha ? static_cast<std::uint8_t>(v >> 24) : (transparent ? 0 : 255);
        }
    }
    return true;
}

std::vector<std::uint8_t> BuildAlphaDib(const SRgbaImage& pixels)
{
    // Header fields not set below stay at zero; colour rows follow the 124-byte header with no
    // palette.
    constexpr std::uint32_t kHeaderBytes = 124;
    const std::size_t stride = std::size_t{pixels.width} * 4;
    std::vector<std::uint8_t> dib(kHeaderBytes + stride * pixels.height, 0);
    const auto put32 = [&dib](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            dib[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(0, kHeaderBytes);
    put32(4, pixels.width);
    put32(8, pixels.height);  // positive: bottom-up
    dib[12] = 1;              // planes
    dib[14] = 32;             // bit count
    put32(16, kBiBitfields);
    put32(20, static_cast<std::uint32_t>(stride * pixels.height));
    put32(40, 0x00FF0000);  // red, green, blue and alpha masks
    put32(44, 0x0000FF00);
    put32(48, 0x000000FF);
    put32(52, 0xFF000000);
    put32(56, 0x73524742);  // LCS_sRGB
    put32(108, 4);          // LCS_GM_IMAGES
    for (std::uint32_t y = 0; y < pixels.height; ++y) {
        const std::uint8_t* in = pixels.rgba.data() + std::size_t{y} * stride;
        // Output rows are written bottom-up, and each pixel is reordered from red, green, blue,
        // alpha to blue, green, red, alpha.
        std::uint8_t* out = dib.data() + kHeaderBytes + std::size_t{pixels.height - 1 - y} * stride;
        for (std::size_t x = 0; x < stride; x += 4) {
            out[x] = in[x + 2];
            out[x + 1] = in[x + 1];
            out[x + 2] = in[x];
            out[x + 3] = in[x + 3];
        }
    }
    return dib;
}

}  // namespace tw
