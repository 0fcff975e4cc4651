#include "icon_engine/IconImage.h"

#include "icon_engine/ByteReader.h"

#include <cstring>

namespace tw {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint32_t kBitmapHeaderBytes = 16;  // up to and including biBitCount
constexpr std::uint32_t kPngHeaderBytes = 26;     // signature, IHDR length and type, size, depth, colour type

// Chunks looked at for a tRNS chunk: it must come before the image data, which follows
// the few header chunks; a longer walk would only serve damaged files.
constexpr int kMaxPngChunksWalked = 64;

}  // namespace

void CIconImage::Assign(const std::uint8_t* bytes, std::uint32_t size)
{
    if (!bytes || size == 0) {
        Clear();
        return;
    }
    data_ = std::make_shared<const std::vector<std::uint8_t>>(bytes, bytes + size);
}

void CIconImage::Assign(std::vector<std::uint8_t>&& bytes)
{
    if (bytes.empty())
        Clear();
    else
        data_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

void CIconImage::Share(CImageBytes bytes)
{
    data_ = bytes && !bytes->empty() ? std::move(bytes) : nullptr;
}

bool CIconImage::IsPng() const
{
    return Size() >= sizeof kPngSignature && std::memcmp(data_->data(), kPngSignature, sizeof kPngSignature) == 0;
}

bool CIconImage::HasHeader() const
{
    return Size() >= (IsPng() ? kPngHeaderBytes : kBitmapHeaderBytes);
}

bool CIconImage::PngHasAlpha() const
{
    CByteReader r(*data_);
    const std::uint8_t colourType = r.U8At(25);
    if (colourType == 4 || colourType == 6)
        return true;
    if (!PngColourTypeKnown())
        return false;
    std::uint64_t at = sizeof kPngSignature;
    for (int chunk = 0; chunk < kMaxPngChunksWalked && r.Has(at, 8); ++chunk) {
        const std::uint64_t length = r.U32BigEndianAt(at);
        const std::uint32_t type = r.U32BigEndianAt(at + 4);
        if (type == 0x74524E53)  // "tRNS"
            return true;
        if (type == 0x49444154 || type == 0x49454E44)  // "IDAT", "IEND"
            return false;
        at += 12 + length;  // length, type, data, CRC
    }
    return false;
}

std::int32_t CIconImage::Width() const
{
    if (!HasHeader())
        return 0;
    CByteReader r(*data_);
    return IsPng() ? static_cast<std::int32_t>(r.U32BigEndianAt(16)) : r.I32At(4);
}

std::int32_t CIconImage::Height() const
{
    if (!HasHeader())
        return 0;
    CByteReader r(*data_);
    return IsPng() ? static_cast<std::int32_t>(r.U32BigEndianAt(20)) : r.I32At(8) / 2;
}

std::uint32_t CIconImage::BitsPerPixel() const
{
    if (!HasHeader())
        return 0;
    CByteReader r(*data_);
    if (!IsPng())
        return std::uint32_t{r.U16At(12)} * r.U16At(14);
    if (PngHasAlpha())
        return 32;
    switch (r.U8At(25)) {
    case 2: return 24;
    case 0:
    case 3: return r.U8At(24);
    default: return 0;
    }
}

std::uint32_t CIconImage::BitCount() const
{
    if (!HasHeader())
        return 0;
    return IsPng() ? BitsPerPixel() : CByteReader(*data_).U16At(14);
}

bool CIconImage::PngColourTypeKnown() const
{
    switch (CByteReader(*data_).U8At(25)) {
    case 0:
    case 2:
    case 3:
    case 4:
    case 6: return true;
    default: return false;
    }
}

std::uint32_t CIconImage::ColorCount() const
{
    // A PNG of a colour type the format does not define has no depth at all; counted as 1
    // it would pass for a 32-bit image.
    if (IsPng() && HasHeader() && !PngColourTypeKnown())
        return 0;
    return std::uint32_t{1} << (BitsPerPixel() % 32);
}

}  // namespace tw
