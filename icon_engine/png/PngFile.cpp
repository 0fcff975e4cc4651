#include "icon_engine/png/PngFile.h"

#include "icon_engine/IcoFile.h"

#include <zlib.h>

namespace tw {
namespace {

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size)
{
    PutBigEndian32(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size)
        out.insert(out.end(), data, data + size);
    // The CRC covers the type and the data.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + typeAt, static_cast<uInt>(4 + size));
    PutBigEndian32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const SRgbaImage& pixels)
{
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<std::uint8_t> out(kSignature, kSignature + 8);

    std::vector<std::uint8_t> header;
    PutBigEndian32(header, pixels.width);
    PutBigEndian32(header, pixels.height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());

    // Each row is "Sub"-filtered (the difference to the pixel on its left): icons are mostly
    // flat areas and soft edges, and this shrinks them well at little cost. The fastest
    // deflate level then gives files no larger than common PNG writers' at a fraction of
    // the time.
    const std::size_t stride = std::size_t{pixels.width} * 4;
    std::vector<std::uint8_t> rows;
    rows.reserve((stride + 1) * pixels.height);
    for (std::uint32_t y = 0; y < pixels.height; ++y) {
        const std::uint8_t* row = pixels.rgba.data() + y * stride;
        rows.push_back(1);
        for (std::size_t i = 0; i < stride; ++i)
            rows.push_back(static_cast<std::uint8_t>(row[i] - (i >= 4 ? row[i - 4] : 0)));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_SPEED) !=
        Z_OK)
        return {};
    PutChunk(out, "IDAT", packed.data(), packedSize);
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

bool BuildPngFile(const CIconImage& image, std::vector<std::uint8_t>& out, TStdStr* reason)
{
    out.clear();
    if (image.IsPng()) {
        out.assign(image.Data(), image.Data() + image.Size());
        return true;
    }
    SRgbaImage pixels;
    if (!DecodeBitmapImage(image, pixels, reason))
        return false;
    out = EncodePng(pixels);
    if (out.empty() && reason)
        *reason = "the image cannot be compressed";
    return !out.empty();
}

bool WritePngFile(const CIconImage& image, const TStdStr& path, TStdStr* reason)
{
    std::vector<std::uint8_t> bytes;
    return BuildPngFile(image, bytes, reason) && WriteFileReplacing(bytes, path, reason);
}

TStdStr PngImageBaseName(const TStdStr& label, const CIconImage& image)
{
    return label + "-" + std::to_string(image.Width()) + "x" + std::to_string(image.Height());
}

}  // namespace tw
