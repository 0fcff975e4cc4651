// Deterministic fuzzing of every reader: truncations and byte changes of the fixtures must
// never crash, hang, or produce an image larger than the input.
#include "icon_engine/ColourClass.h"
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/IcoFile.h"
#include "icon_engine/NeIconTable.h"
#include "icon_engine/PeResourceModule.h"
#include "tests/support/IconFixtures.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using twtest::Bytes;

// Reads every header value of every image, as the views and the writer would.
void UseGroup(const CIconGroup& group, std::size_t inputSize)
{
    for (std::uint32_t i = 0; i < group.GetImageCount(); ++i) {
        const CIconImage& image = group.GetImage(i);
        ASSERT_LE(image.Size(), inputSize);
        (void)FormatImageLabel(image);
        (void)image.ColorCount();
    }
    (void)GetColourClasses(group);
    (void)ChooseDisplayImage(group);
    ASSERT_LE(BuildIcoFile(group).size(), 6 + 16 * std::size_t{group.GetImageCount()} + inputSize * group.GetImageCount());
}

void ReadEverything(const Bytes& input)
{
    const CMemoryByteSource source(input);
    if (const auto module = OpenPeResources(source)) {
        std::vector<CResourceName> names;
        module->EnumerateNames(kRtGroupIcon, [&](const CResourceName& name) {
            names.push_back(name);
            return names.size() < 1000;
        });
        for (const CResourceName& name : names)
            UseGroup(*ReadModuleGroup(*module, name), input.size());
    }
    CNeIconTable table;
    if (table.Parse(source)) {
        for (std::int32_t i = 0; i < table.GroupCount() && i < 1000; ++i) {
            CIconGroup group;
            table.ReadGroup(source, i, group);
            UseGroup(group, input.size());
        }
    }
    UseGroup(*ReadIcoBytes(source), input.size());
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

std::vector<Bytes> Fixtures()
{
    const Bytes a = twtest::MakeBitmapImage(16, 16, 4, 1);
    const Bytes b = twtest::MakeBitmapImage(8, 8, 32, 2);
    const Bytes c = twtest::MakePngImage(4, 4, 8, 6, 3);
    return {
        twtest::CPeBuilder().AddIcon(1, a).AddIcon(2, b).AddIcon(3, c).AddGroup(1, {1, 2}).AddGroup("NAMED", {3, 9})
            .Build(),
        twtest::CNeBuilder().AlignShift(4).AddIcon(1, a).AddIcon(2, c).AddGroup({1, 2}).AddGroup({2}).Build(),
        twtest::CNeBuilder().AlignShift(0).IconTypeFirst(false).AddIcon(5, b).AddGroup({5}).Build(),
        twtest::MakeIcoFile({a, b, c}),
    };
}

TEST(Robustness, TruncatedFixtures)
{
    for (const Bytes& fixture : Fixtures()) {
        for (std::size_t length = 0; length < fixture.size(); length += length < 700 ? 1 : 13) {
            ReadEverything(Bytes(fixture.begin(), fixture.begin() + static_cast<std::ptrdiff_t>(length)));
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(Robustness, ChangedBytes)
{
    CSequence random;
    const std::uint8_t interesting[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0xFE, 0x0E, 0x03};
    for (const Bytes& fixture : Fixtures()) {
        for (int round = 0; round < 3000; ++round) {
            Bytes input = fixture;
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
            if (HasFatalFailure())
                return;
        }
    }
}

}  // namespace
}  // namespace tw
