#include "framework/core/BitmapFile.h"

namespace tw {
namespace bitmapfile {
namespace {

// Little-endian fields of the head; a field past its end reads as 0 and marks the head short.
class HeadReader {
public:
    explicit HeadReader(const std::string& head) : head_(head) {}
    std::uint32_t U32(std::size_t at)
    {
        return static_cast<std::uint32_t>(U16(at)) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
    }
    std::uint16_t U16(std::size_t at)
    {
        if (at > head_.size() || head_.size() - at < 2) {
            short_ = true;
            return 0;
        }
        return static_cast<std::uint16_t>(static_cast<unsigned char>(head_[at]) |
                                          static_cast<unsigned char>(head_[at + 1]) << 8);
    }
    bool Short() const { return short_; }

private:
    const std::string& head_;
    bool short_ = false;
};

const std::uint32_t kRgb = 0;
const std::uint32_t kBitFields = 3;

}  // namespace

bool Fits(const std::string& head, std::uint64_t fileSize)
{
    HeadReader in(head);
    if (head.size() < 2 || head[0] != 'B' || head[1] != 'M')
        return false;
    const std::uint64_t offBits = in.U32(10);
    const std::uint64_t headerSize = in.U32(14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = kRgb;
    std::uint64_t colours = 0;
    if (headerSize == 12) {
        width = in.U16(18);
        height = static_cast<std::int16_t>(in.U16(20));
        planes = in.U16(22);
        bits = in.U16(24);
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
        width = static_cast<std::int32_t>(in.U32(18));
        height = static_cast<std::int32_t>(in.U32(22));
        planes = in.U16(26);
        bits = in.U16(28);
        compression = in.U32(30);
        colours = in.U32(46);
    } else {
        return false;
    }
    if (in.Short() || planes != 1 || width <= 0 || width > kMaxSide || height == 0 || height > kMaxSide ||
        height < -kMaxSide)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // Run-length and embedded JPEG or PNG pixels are not read from files: their length is
    // not known before they are decoded.
    std::uint64_t masks = 0;
    if (compression == kBitFields) {
        if (bits != 16 && bits != 32)
            return false;
        masks = headerSize == 40 ? 12 : 0;  // later headers hold the masks themselves
    } else if (compression != kRgb) {
        return false;
    }
    if (colours == 0 && bits <= 8)
        colours = std::uint64_t{1} << bits;
    const std::uint64_t tableEnd = 14 + headerSize + masks + colours * (headerSize == 12 ? 3 : 4);
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    // The loader may take the pixels from the header's offset or from just behind the
    // colour table; both must lie within the file.
    const std::uint64_t pixelsFrom = offBits > tableEnd ? offBits : tableEnd;
    return tableEnd <= fileSize && offBits >= 14 + headerSize && pixelsFrom <= fileSize &&
           stride * rows <= fileSize - pixelsFrom;
}

}  // namespace bitmapfile
}  // namespace tw
