/*
 * Computes SHA-256 incrementally: Update gathers input into 64-byte blocks and passes whole blocks
 * to Compress. Compress sends them to the processor's SHA instructions when those are allowed and
 * available, or otherwise to CompressBlock one at a time. Finish appends the padding and bit
 * length through Update itself, then reads the eight state words out big-endian. The instruction
 * switch is a single atomic flag shared by every hasher.
 */
#include "icon_engine/Sha256.h"

#include <atomic>
#include <cstring>

#include "icon_engine/Sha256Blocks.h"

namespace tw {
namespace {

std::atomic<bool> g_allowInstructions{true};

// Callers pass n from 1 to 31; a shift by 32 would be undefined.
inline std::uint32_t Rotr(std::uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

}  // namespace

CSha256::CSha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}
{
}

void CSha256::AllowShaInstructions(bool allow)
{
    g_allowInstructions = allow;
}

bool CSha256::UseShaInstructions()
{
    return g_allowInstructions && ShaInstructionsAvailable();
}

// count is in 64-byte blocks; the flag is read again on every call.
void CSha256::Compress(const std::uint8_t* blocks, std::size_t count)
{
    if (UseShaInstructions()) {
        CompressWithShaInstructions(state_, blocks, count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        CompressBlock(blocks + 64 * i);
}

void CSha256::CompressBlock(const std::uint8_t* block)
{
    std::uint32_t w[64];
    // The first 16 schedule words are the block read as big-endian 32-bit words; the rest are
    // derived from earlier words.
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16 |
               std::uint32_t(block[4 * i + 2]) << 8 | block[4 * i + 3];
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) +
                                 kSha256RoundConstants[i] + w[i];
        const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
}

// Example: with 60 bytes buffered, an Update of 70 bytes takes 4 to finish the buffer and
// compresses it, compresses one whole block from the next 64, and buffers the last 2.
void CSha256::Update(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    totalBytes_ += size;
    if (buffered_ > 0) {
        const std::size_t take = size < 64 - buffered_ ? size : 64 - buffered_;
        std::memcpy(buffer_ + buffered_, bytes, take);
        buffered_ += take;
        bytes += take;
        size -= take;
        if (buffered_ < 64)
            return;
        Compress(buffer_, 1);
        buffered_ = 0;
    }
    if (size >= 64) {
        const std::size_t blocks = size / 64;
        Compress(bytes, blocks);
        bytes += 64 * blocks;
        size -= 64 * blocks;
    }
    if (size > 0) {
        std::memcpy(buffer_, bytes, size);
        buffered_ = size;
    }
}

CSha256::Digest CSha256::Finish()
{
    // The length is taken before padding, because the Update calls below raise totalBytes_.
    // Example: after 3 bytes, the 0x80 brings the buffer to 4, zeros fill it to 56, and the 8
    // length bytes complete and compress the block; after 60 bytes the zeros run through one
    // compression into a second block.
    const std::uint64_t bitLength = totalBytes_ * 8;
    const std::uint8_t one = 0x80, zero = 0;
    Update(&one, 1);
    while (buffered_ != 56)
        Update(&zero, 1);
    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = std::uint8_t(bitLength >> (56 - 8 * i));
    Update(length, 8);

    Digest digest;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = std::uint8_t(state_[i] >> (24 - 8 * j));
    return digest;
}

TStdStr CSha256::Hex(const Digest& digest)
{
    static const char kHex[] = "0123456789abcdef";
    TStdStr text;
    for (std::uint8_t byte : digest) {
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

TStdStr CSha256::HexOf(const void* data, std::size_t size)
{
    CSha256 hash;
    hash.Update(data, size);
    return Hex(hash.Finish());
}

}  // namespace tw
