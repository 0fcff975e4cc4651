// The one way the icon engine reads numbers out of untrusted bytes: little-endian, bounds
// checked, with a sticky error flag so that a parser can read a whole record and test once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tw {

class CByteReader {
public:
    CByteReader() = default;
    CByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(data ? size : 0) {}
    explicit CByteReader(const std::vector<std::uint8_t>& bytes) : CByteReader(bytes.data(), bytes.size()) {}

    std::size_t Size() const { return size_; }
    std::size_t Pos() const { return pos_; }
    const std::uint8_t* Data() const { return data_; }
    bool Failed() const { return failed_; }
    bool Ok() const { return !failed_; }

    // True when count bytes starting at offset lie inside the buffer; written so that no sum
    // of file-supplied values can wrap around.
    bool Has(std::uint64_t offset, std::uint64_t count) const { return offset <= size_ && count <= size_ - offset; }

    // Moves the cursor; an offset outside the buffer sets the error flag.
    CByteReader& Seek(std::uint64_t offset)
    {
        if (offset > size_)
            failed_ = true;
        else
            pos_ = static_cast<std::size_t>(offset);
        return *this;
    }
    CByteReader& Skip(std::uint64_t count) { return Seek(static_cast<std::uint64_t>(pos_) + count); }

    std::uint8_t U8() { return static_cast<std::uint8_t>(Take(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Take(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Take(4)); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::uint32_t U32BigEndian()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | U8();
        return v;
    }

    // Reads at a fixed offset without moving the cursor; 0 and the error flag when outside.
    std::uint8_t U8At(std::uint64_t offset) { return static_cast<std::uint8_t>(TakeAt(offset, 1)); }
    std::uint16_t U16At(std::uint64_t offset) { return static_cast<std::uint16_t>(TakeAt(offset, 2)); }
    std::uint32_t U32At(std::uint64_t offset) { return static_cast<std::uint32_t>(TakeAt(offset, 4)); }
    std::int32_t I32At(std::uint64_t offset) { return static_cast<std::int32_t>(U32At(offset)); }
    std::uint32_t U32BigEndianAt(std::uint64_t offset)
    {
        const std::uint32_t v = U32At(offset);
        return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
    }

    // A reader over count bytes at offset (empty and failed when they are not all here).
    CByteReader Sub(std::uint64_t offset, std::uint64_t count)
    {
        if (!Has(offset, count)) {
            failed_ = true;
            return Failing();
        }
        return CByteReader(data_ + offset, static_cast<std::size_t>(count));
    }

private:
    static CByteReader Failing()
    {
        CByteReader r;
        r.failed_ = true;
        return r;
    }

    std::uint64_t TakeAt(std::uint64_t offset, unsigned count)
    {
        if (!Has(offset, count)) {
            failed_ = true;
            return 0;
        }
        std::uint64_t v = 0;
        for (unsigned i = count; i-- > 0;)
            v = (v << 8) | data_[offset + i];
        return v;
    }

    std::uint64_t Take(unsigned count)
    {
        if (failed_ || !Has(pos_, count)) {
            failed_ = true;
            return 0;
        }
        std::uint64_t v = TakeAt(pos_, count);
        pos_ += count;
        return v;
    }

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace tw
