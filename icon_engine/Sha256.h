// SHA-256 (FIPS 180-4): the digests of images and the content hashes of groups.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/core/StdStr.h"

namespace tw {

class CSha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    CSha256();
    void Update(const void* data, std::size_t size);
    // Pads and returns the digest; the object must not be updated afterwards.
    Digest Finish();

    // A digest in lower-case hex.
    static TStdStr Hex(const Digest& digest);
    // Lower-case hex digest of one block of bytes.
    static TStdStr HexOf(const void* data, std::size_t size);

    // Whether whole blocks go through the processor's SHA instructions where it has them
    // (the default); tests turn them off to check the portable code on the same machine.
    static void AllowShaInstructions(bool allow);

private:
    void Compress(const std::uint8_t* blocks, std::size_t count);
    void CompressBlock(const std::uint8_t* block);
    static bool UseShaInstructions();

    std::uint32_t state_[8];
    std::uint8_t buffer_[64];
    std::size_t buffered_ = 0;
    std::uint64_t totalBytes_ = 0;
};

}  // namespace tw
