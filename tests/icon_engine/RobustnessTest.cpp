// Deterministic fuzzing of every reader under the normal test run: truncations and byte
// changes of small fixtures must never crash, hang, or yield an image larger than the input.
#include "tests/icon_engine/FuzzTargets.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using Bytes = std::vector<std::uint8_t>;

void ReadEverything(const Bytes& input)
{
    FuzzPeReader(input.data(), input.size());
    FuzzNeReader(input.data(), input.size());
    FuzzIcoReader(input.data(), input.size());
    FuzzImageHeaders(input.data(), input.size());
}

// A small linear congruential generator: the same run every time.
class CSequence {
public:
    std::uint32_t Next(std::uint32_t bound)
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>((state_ >> 33) % bound);
    }

private:
    std::uint64_t state_ = 0x7A11;
};

TEST(Robustness, TruncatedInputs)
{
    for (const Bytes& seed : FuzzSeeds()) {
        for (std::size_t length = 0; length < seed.size(); length += length < 700 ? 1 : 13)
            ReadEverything(Bytes(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(length)));
    }
}

TEST(Robustness, ChangedBytes)
{
    CSequence random;
    const std::uint8_t interesting[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0xFE, 0x0E, 0x03};
    for (const Bytes& seed : FuzzSeeds()) {
        for (int round = 0; round < 3000; ++round) {
            Bytes input = seed;
            const std::uint32_t changes = 1 + random.Next(4);
            for (std::uint32_t k = 0; k < changes; ++k) {
                // Most changes land in the headers and directories, where the offsets are.
                const std::uint32_t span = random.Next(4) == 0 ? static_cast<std::uint32_t>(input.size())
                                                               : std::min<std::uint32_t>(700, input.size());
                const std::uint32_t at = random.Next(span);
                input[at] = random.Next(2) ? interesting[random.Next(sizeof interesting)]
                                           : static_cast<std::uint8_t>(random.Next(256));
            }
            ReadEverything(input);
        }
    }
}

}  // namespace
}  // namespace tw
