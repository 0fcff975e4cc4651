/*
 * Runs the PE, NE and .ico readers and a raw image path over arbitrary bytes and sends each group
 * they produce through UseGroup, which calls the labelling, colour, decoding, display-choice and
 * .ico-writing code and aborts through Require when a bound is broken. A CInputClock lives through
 * each reader entry and aborts if that input took five seconds or more. One CReadBudget is shared
 * by all groups read from one input, so the readers' limits apply per file. FuzzSeeds supplies
 * small valid files of each format to start from.
 */
#include "tests/icon_engine/FuzzTargets.h"

#include "icon_engine/ColourClass.h"
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/IcoFile.h"
#include "icon_engine/png/IconPixels.h"
#include "icon_engine/NeIconTable.h"
#include "icon_engine/PeResourceModule.h"
#include "icon_engine/ReadBudget.h"
#include "tests/support/IconFixtures.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace tw {
namespace {

// Aborts rather than returning, so the fuzzer and the robustness test report the input as a crash.
void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

// What one input may cost in all: the image bytes one file may make the program hold, and a
// few seconds. libFuzzer's own limits look at one allocation at a time; a reader that copies
// a shared image once per slot never makes a single large one.
constexpr std::chrono::seconds kTimePerInput{5};

// Times one input from construction to destruction.
class CInputClock {
public:
    // The check runs in the destructor, so it covers everything the entry does after the clock is
    // built, early returns included.
    ~CInputClock() { Require(std::chrono::steady_clock::now() - start_ < kTimePerInput, "an input read for too long"); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Everything the views and the writer read from a group.
void UseGroup(const CIconGroup& group, std::size_t inputSize)
{
    // Images are counted by data pointer, so a buffer shared by many slots adds its bytes once; a
    // reader copying it per slot yields distinct pointers and its bytes add up.
    std::set<const std::uint8_t*> distinct;
    std::uint64_t held = 0;
    for (std::uint32_t i = 0; i < group.GetImageCount(); ++i) {
        const CIconImage& image = group.GetImage(i);
        if (!image.IsEmpty() && distinct.insert(image.Data()).second)
            held += image.Size();
    }
    Require(held <= kMaxImageBytesPerFile, "more image bytes held than one file may make us hold");
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < group.GetImageCount(); ++i) {
        const CIconImage& image = group.GetImage(i);
        // Every slot, empty or shared, must be no larger than the input itself.
        Require(image.Size() <= inputSize, "an image larger than the input");
        total += image.Size();
        (void)FormatImageLabel(image);
        (void)image.ColorCount();
        // Decoding for a PNG file reads only what the image holds and allocates only what
        // its size allows.
        SRgbaImage pixels;
        if (DecodeBitmapImage(image, pixels))
            Require(pixels.width <= kMaxPixelSide && pixels.height <= kMaxPixelSide, "an oversized decoded image");
    }
    (void)GetColourClasses(group);
    if (const auto chosen = ChooseDisplayImage(group))
        Require(group.GetImage(*chosen).HasHeader(), "a display image without header");
    // An .ico file is a 6-byte header, a 16-byte entry per slot and the image bytes, so three
    // images of 1000 bytes in all may give at most 6 + 48 + 1000 = 1054 bytes.
    Require(BuildIcoFile(group).size() <= 6 + 16 * std::uint64_t{group.GetImageCount()} + total,
            "an .ico file larger than its parts");
}

}  // namespace

void FuzzPeReader(const std::uint8_t* data, std::size_t size)
{
    const CInputClock clock;
    const CMemoryByteSource source(data, size);
    const auto module = OpenPeResources(source);
    if (!module)
        return;
    CReadBudget budget;
    std::vector<CResourceName> names;
    module->EnumerateNames(kRtGroupIcon, [&](const CResourceName& name) {
        names.push_back(name);
        // The callback answers false once 512 names are held, capping the groups read from one
        // input.
        return names.size() < 512;
    });
    for (const CResourceName& name : names)
        UseGroup(*ReadModuleGroup(*module, name, &budget), size);
}

void FuzzNeReader(const std::uint8_t* data, std::size_t size)
{
    const CInputClock clock;
    const CMemoryByteSource source(data, size);
    CNeIconTable table;
    CReadBudget budget;
    if (!table.Parse(source))
        return;
    // A table that parses must hold at least one group and one icon.
    Require(table.GroupCount() > 0 && table.IconCount() > 0, "a parsed table without icons");
    for (std::int32_t i = 0; i < table.GroupCount() && i < 512; ++i) {
        CIconGroup group;
        table.ReadGroup(source, i, group, &budget);
        UseGroup(group, size);
    }
}

void FuzzIcoReader(const std::uint8_t* data, std::size_t size)
{
    const CInputClock clock;
    UseGroup(*ReadIcoBytes(CMemoryByteSource(data, size)), size);
}

void FuzzImageHeaders(const std::uint8_t* data, std::size_t size)
{
    CIconGroup group;
    group.PushBack(CIconImage(data, static_cast<std::uint32_t>(size)));
    // The second image is the first half of the same bytes, so the header it carries may claim
    // more than it holds.
    group.PushBack(CIconImage(data, static_cast<std::uint32_t>(size / 2)));
    UseGroup(group, size);
}

std::vector<std::vector<std::uint8_t>> FuzzSeeds()
{
    const twtest::Bytes a = twtest::MakeBitmapImage(16, 16, 4, 1);
    const twtest::Bytes b = twtest::MakeBitmapImage(8, 8, 32, 2);
    const twtest::Bytes c = twtest::MakePngImage(4, 4, 8, 6, 3);
    // Group "NAMED" lists icon 9, which no AddIcon supplies; the NE seeds differ in AlignShift and
    // IconTypeFirst; a and c also serve alone for FuzzImageHeaders.
    return {
        twtest::CPeBuilder().AddIcon(1, a).AddIcon(2, b).AddIcon(3, c).AddGroup(1, {1, 2}).AddGroup("NAMED", {3, 9})
            .Build(),
        twtest::CNeBuilder().AlignShift(4).AddIcon(1, a).AddIcon(2, c).AddGroup({1, 2}).AddGroup({2}).Build(),
        twtest::CNeBuilder().AlignShift(0).IconTypeFirst(false).AddIcon(5, b).AddGroup({5}).Build(),
        twtest::MakeIcoFile({a, b, c}),
        a,
        c,
    };
}

}  // namespace tw
