#include "icon_engine/IconImage.h"

#include "icon_engine/ByteReader.h"

#include <cstring>

namespace tw {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint32_t kBitmapHeaderBytes = 16;  // up to and including biBitCount
constexpr std::uint32_t kPngHeaderBytes = 26;     // signature, IHDR length and type, size, depth, colour type

// Channels per pixel of each PNG colour type; unknown types give 0 bits per pixel.
std::uint32_t PngChannels(std::uint8_t colourType)
{
    switch (colourType) {
    case 0: return 1;  // grey
    case 2: return 3;  // RGB
    case 3: return 1;  // palette index
    case 4: return 2;  // grey and alpha
    case 6: return 4;  // RGBA
    default: return 0;
    }
}

}  // namespace

void CIconImage::Assign(const std::uint8_t* bytes, std::uint32_t size)
{
    if (!bytes || size == 0) {
        Clear();
        return;
    }
    data_.assign(bytes, bytes + size);
}

void CIconImage::Assign(std::vector<std::uint8_t>&& bytes)
{
    data_ = std::move(bytes);
}

bool CIconImage::IsPng() const
{
    return data_.size() >= sizeof kPngSignature && std::memcmp(data_.data(), kPngSignature, sizeof kPngSignature) == 0;
}

bool CIconImage::HasHeader() const
{
    return data_.size() >= (IsPng() ? kPngHeaderBytes : kBitmapHeaderBytes);
}

std::int32_t CIconImage::Width() const
{
    if (!HasHeader())
        return 0;
    CByteReader r(data_);
    return IsPng() ? static_cast<std::int32_t>(r.Seek(16).U32BigEndian()) : r.I32At(4);
}

std::int32_t CIconImage::Height() const
{
    if (!HasHeader())
        return 0;
    CByteReader r(data_);
    return IsPng() ? static_cast<std::int32_t>(r.Seek(20).U32BigEndian()) : r.I32At(8) / 2;
}

std::uint32_t CIconImage::BitsPerPixel() const
{
    if (!HasHeader())
        return 0;
    CByteReader r(data_);
    if (IsPng())
        return std::uint32_t{r.U8At(24)} * PngChannels(r.U8At(25));
    return std::uint32_t{r.U16At(12)} * r.U16At(14);
}

std::uint32_t CIconImage::BitCount() const
{
    if (!HasHeader())
        return 0;
    return IsPng() ? BitsPerPixel() : CByteReader(data_).U16At(14);
}

std::uint32_t CIconImage::ColorCount() const
{
    return std::uint32_t{1} << (BitsPerPixel() % 32);
}

}  // namespace tw
