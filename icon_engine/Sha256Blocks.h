// The SHA-256 compression of whole 64-byte blocks through the processor's SHA instructions
// (x86 and x86-64 with the SHA extensions). Hashing every image of a folder of large modules
// is most of a scan's work; these instructions do it several times faster than portable code.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tw {

// The 64 round constants (FIPS 180-4, 4.2.2), 16-byte aligned.
extern const std::uint32_t kSha256RoundConstants[64];

// True when this processor has the SHA extensions (and SSE4.1); always false elsewhere.
bool ShaInstructionsAvailable();

// Compresses blocks 64-byte blocks of data into state (A..H). Only when available.
void CompressWithShaInstructions(std::uint32_t state[8], const std::uint8_t* data, std::size_t blocks);

}  // namespace tw
