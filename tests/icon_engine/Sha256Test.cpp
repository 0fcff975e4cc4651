// SHA-256 against the FIPS 180-2 test vectors, fed whole and in awkward pieces, through the
// processor's SHA instructions (where it has them) and through the portable code.
#include <gtest/gtest.h>

#include <algorithm>

#include "icon_engine/Sha256.h"
#include "icon_engine/Sha256Blocks.h"

namespace tw {
namespace {

struct Vector {
    TStdStr message;
    const char* digest;
};

const Vector kVectors[] = {
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {TStdStr(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };

// Runs body once with the SHA instructions allowed and once with the portable code only.
template <typename Body>
void BothWays(Body body)
{
    for (bool instructions : {true, false}) {
        SCOPED_TRACE(instructions ? "SHA instructions where present" : "portable code");
        CSha256::AllowShaInstructions(instructions);
        body();
    }
    CSha256::AllowShaInstructions(true);
}

TEST(Sha256, Fips180Vectors)
{
    BothWays([] {
        for (std::size_t i = 0; i < sizeof(kVectors) / sizeof(kVectors[0]); ++i) {
            const Vector& v = kVectors[i];
            EXPECT_EQ(CSha256::HexOf(v.message.data(), v.message.size()), v.digest) << i;
        }
    });
}

TEST(Sha256, InstructionsAndPortableCodeAgreeOnEveryLength)
{
    if (!ShaInstructionsAvailable())
        GTEST_SKIP() << "this processor has no SHA instructions";
    TStdStr message;
    std::uint32_t seed = 12345;
    for (std::size_t length = 0; length <= 700; ++length) {
        const std::string withInstructions = CSha256::HexOf(message.data(), message.size());
        CSha256::AllowShaInstructions(false);
        EXPECT_EQ(CSha256::HexOf(message.data(), message.size()), withInstructions) << length;
        CSha256::AllowShaInstructions(true);
        seed = seed * 1103515245u + 12345u;
        message += static_cast<char>(seed >> 16);
    }
}

TEST(Sha256, MessagesAroundThePaddingBoundary)
{
    // 55 bytes still take the length in the same block, 56 and 64 need a second one.
    const struct {
        std::size_t length;
        const char* digest;
    } cases[] = {
        {55, "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
        {56, "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
        {64, "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
    };
    BothWays([&] {
        for (const auto& c : cases) {
            const TStdStr message(c.length, 'x');
            EXPECT_EQ(CSha256::HexOf(message.data(), message.size()), c.digest) << c.length;
        }
    });
}

TEST(Sha256, PiecewiseUpdatesGiveTheSameDigest)
{
    // Piece sizes that straddle the 64-byte block and the 56-byte padding boundary.
    const std::size_t pieces[] = {1, 3, 55, 56, 63, 64, 65, 127};
    const Vector& v = kVectors[2];
    for (std::size_t piece : pieces) {
        for (const TStdStr& message : {v.message, TStdStr(1000, 'q')}) {
            CSha256 hash;
            for (std::size_t at = 0; at < message.size(); at += piece)
                hash.Update(message.data() + at, std::min(piece, message.size() - at));
            EXPECT_EQ(CSha256::Hex(hash.Finish()), CSha256::HexOf(message.data(), message.size())) << piece;
        }
    }
}

}  // namespace
}  // namespace tw
