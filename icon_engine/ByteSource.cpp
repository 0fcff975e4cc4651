/*
 * Reads byte ranges by offset from memory or from a file. Each read is first checked against
 * Size() through Has, so a range past the end fails before anything is copied or allocated.
 */
#include "icon_engine/ByteSource.h"

#include <cstring>
#include <limits>

namespace tw {

ReadStatus IByteSource::ReadBlock(std::uint64_t offset, std::uint64_t count, std::vector<std::uint8_t>& out) const
{
    out.clear();
    // The size_t limit matters in 32-bit builds, where a file can back more bytes than a vector
    // can hold.
    if (!Has(offset, count) || count > std::numeric_limits<std::size_t>::max())
        return ReadStatus::kBadFormat;
    out.resize(static_cast<std::size_t>(count));
    // A zero count skips ReadAt and returns kOk with an empty out.
    if (count != 0 && !ReadAt(offset, out.data(), out.size())) {
        out.clear();
        return ReadStatus::kIoError;
    }
    return ReadStatus::kOk;
}

bool CMemoryByteSource::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const
{
    if (!Has(offset, count))
        return false;
    if (count != 0)
        std::memcpy(buffer, data_ + offset, count);
    return true;
}

bool CFileByteSource::Open(const TStdStr& path)
{
    stream_.close();
    stream_.clear();
    // Resetting the size first means a failed open leaves size 0, so every later Has with a
    // nonzero count fails.
    size_ = 0;
    stream_.open(path, std::ios::binary | std::ios::in);
    if (!stream_.is_open())
        return false;
    stream_.seekg(0, std::ios::end);
    const std::streamoff end = stream_.tellg();
    if (!stream_ || end < 0) {
        stream_.close();
        return false;
    }
    size_ = static_cast<std::uint64_t>(end);
    return true;
}

bool CFileByteSource::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const
{
    if (!stream_.is_open() || !Has(offset, count))
        return false;
    if (count == 0)
        return true;
    // Clearing the stream state first undoes the eof or fail left by an earlier short read, which
    // would otherwise make seekg fail.
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
    stream_.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
    // A short read returns false.
    return static_cast<std::size_t>(stream_.gcount()) == count;
}

}  // namespace tw
