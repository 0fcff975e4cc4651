// Random access to the bytes of a file being parsed. Parsers ask only for headers,
// directories and the blocks they need, so a large module is never read whole; a memory
// source lets the same parsers run over bytes built in tests or fed by a fuzzer.
#pragma once

#include "framework/core/StdStr.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

namespace tw {

// What a reader found. Callers that only show icons treat both failures alike; tools and
// logs can tell a damaged or foreign file from one that could not be read.
enum class ReadStatus {
    kOk,
    kBadFormat,  // not this format, or malformed
    kIoError,    // the file could not be opened or read
};

class IByteSource {
public:
    virtual ~IByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads exactly count bytes at offset; false when they are not all there or the read fails.
    virtual bool ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const = 0;

    bool Has(std::uint64_t offset, std::uint64_t count) const
    {
        const std::uint64_t size = Size();
        return offset <= size && count <= size - offset;
    }

    // Reads a block that the caller has checked with Has (so a failure is an I/O error).
    // Allocates only after that check, never for what the file cannot back.
    ReadStatus ReadBlock(std::uint64_t offset, std::uint64_t count, std::vector<std::uint8_t>& out) const;
};

class CMemoryByteSource : public IByteSource {
public:
    CMemoryByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(data ? size : 0) {}
    explicit CMemoryByteSource(const std::vector<std::uint8_t>& bytes) : CMemoryByteSource(bytes.data(), bytes.size())
    {
    }
    std::uint64_t Size() const override { return size_; }
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const override;

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// A file opened for reading for the length of one operation.
class CFileByteSource : public IByteSource {
public:
    CFileByteSource() = default;
    explicit CFileByteSource(const TStdStr& path) { Open(path); }
    bool Open(const TStdStr& path);
    bool IsOpen() const { return stream_.is_open(); }
    std::uint64_t Size() const override { return size_; }
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const override;

private:
    mutable std::ifstream stream_;
    std::uint64_t size_ = 0;
};

}  // namespace tw
