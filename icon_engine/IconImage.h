// Icons as their source stores them: an image is the raw bytes of one icon image, a group
// the ordered images of one icon. Sizes and depths are read from the bytes when asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tw {

// Image bytes are never changed once read, so one block can serve every slot that names it:
// a file whose directory points many entries at one image holds that image once.
using CImageBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// What the source's directory stores beside an image's bytes. Written files repeat it: some
// programs pick an image by its directory entry, and a cursor's hotspot lives only there.
struct SImageEntry {
    bool known = false;           // false for images built without a directory
    std::uint16_t planes = 0;     // icons: wPlanes
    std::uint16_t bitCount = 0;   // icons: wBitCount
    std::uint8_t width = 0;       // cursors: the .cur directory's bWidth and bHeight
    std::uint8_t height = 0;
    std::uint16_t hotspotX = 0;   // cursors
    std::uint16_t hotspotY = 0;
    std::uint32_t bytesInRes = 0; // cursors: the byte count the source's directory states
};

class CIconImage {
public:
    CIconImage() = default;
    CIconImage(const std::uint8_t* bytes, std::uint32_t size) { Assign(bytes, size); }

    // Replaces the content with a copy of size bytes; the source may be released at once.
    void Assign(const std::uint8_t* bytes, std::uint32_t size);
    // Takes over a buffer a reader has just filled.
    void Assign(std::vector<std::uint8_t>&& bytes);
    // Refers to a block another slot may also name.
    void Share(CImageBytes bytes);
    void Clear() { data_.reset(); }

    const SImageEntry& Entry() const { return entry_; }
    void SetEntry(const SImageEntry& entry) { entry_ = entry; }

    const std::uint8_t* Data() const { return IsEmpty() ? nullptr : data_->data(); }
    std::uint32_t Size() const { return data_ ? static_cast<std::uint32_t>(data_->size()) : 0; }
    bool IsEmpty() const { return !data_ || data_->empty(); }
    const CImageBytes& Bytes() const { return data_; }

    // A slot whose bytes are too short to hold the header fields counts as empty for everything
    // that reads a header: a bitmap image needs 16 bytes, a PNG image its signature and IHDR.
    bool HasHeader() const;
    bool IsPng() const;

    // Header values; all 0 for an image without a header.
    std::int32_t Width() const;
    std::int32_t Height() const;        // half the bitmap header height (colour plus mask), truncated
    // planes × bit count; a PNG image is drawn as 32-bit ARGB when it has alpha (colour type 4
    // or 6, or a tRNS chunk), else 24 for RGB and the IHDR bit depth for grey and palette.
    std::uint32_t BitsPerPixel() const;
    std::uint32_t BitCount() const;      // bit count per plane (PNG: as BitsPerPixel)
    // 1 << (BitsPerPixel % 32): 1 marks a 32-bit image; 0 for a PNG of an undefined colour type.
    std::uint32_t ColorCount() const;

    bool operator==(const CIconImage& other) const
    {
        return data_ == other.data_ || (Size() == other.Size() && (IsEmpty() || *data_ == *other.data_));
    }
    bool operator!=(const CIconImage& other) const { return !(*this == other); }

private:
    bool PngHasAlpha() const;
    bool PngColourTypeKnown() const;

    CImageBytes data_;
    SImageEntry entry_;
};

enum class EGroupKind { kIcon, kCursor };

// A group of icon images, or of cursor images: a cursor image's bytes are its bitmap (or
// PNG) alone, its hotspot is in its entry.
class CIconGroup {
public:
    bool IsCursor() const { return cursor_; }
    void SetCursor(bool cursor) { cursor_ = cursor; }

    std::uint32_t GetImageCount() const { return static_cast<std::uint32_t>(images_.size()); }
    const CIconImage& GetImage(std::uint32_t i) const { return images_.at(i); }
    CIconImage& GetImage(std::uint32_t i) { return images_.at(i); }
    // Grows with empty slots or shrinks, freeing the slots removed.
    void Resize(std::uint32_t n) { images_.resize(n); }
    void PushBack(const CIconImage& image) { images_.push_back(image); }

    bool operator==(const CIconGroup& other) const { return images_ == other.images_; }
    bool operator!=(const CIconGroup& other) const { return !(*this == other); }

private:
    std::vector<CIconImage> images_;
    bool cursor_ = false;
};

}  // namespace tw
