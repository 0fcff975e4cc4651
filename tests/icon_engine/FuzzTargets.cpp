#include "tests/icon_engine/FuzzTargets.h"

#include "icon_engine/ColourClass.h"
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/IcoFile.h"
#include "icon_engine/NeIconTable.h"
#include "icon_engine/PeResourceModule.h"
#include "tests/support/IconFixtures.h"

#include <cstdio>
#include <cstdlib>

namespace tw {
namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

// Everything the views and the writer read from a group.
void UseGroup(const CIconGroup& group, std::size_t inputSize)
{
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < group.GetImageCount(); ++i) {
        const CIconImage& image = group.GetImage(i);
        Require(image.Size() <= inputSize, "an image larger than the input");
        total += image.Size();
        (void)FormatImageLabel(image);
        (void)image.ColorCount();
    }
    (void)GetColourClasses(group);
    if (const auto chosen = ChooseDisplayImage(group))
        Require(group.GetImage(*chosen).HasHeader(), "a display image without header");
    Require(BuildIcoFile(group).size() <= 6 + 16 * std::uint64_t{group.GetImageCount()} + total,
            "an .ico file larger than its parts");
}

}  // namespace

void FuzzPeReader(const std::uint8_t* data, std::size_t size)
{
    const CMemoryByteSource source(data, size);
    const auto module = OpenPeResources(source);
    if (!module)
        return;
    std::vector<CResourceName> names;
    module->EnumerateNames(kRtGroupIcon, [&](const CResourceName& name) {
        names.push_back(name);
        return names.size() < 512;
    });
    for (const CResourceName& name : names)
        UseGroup(*ReadModuleGroup(*module, name), size);
}

void FuzzNeReader(const std::uint8_t* data, std::size_t size)
{
    const CMemoryByteSource source(data, size);
    CNeIconTable table;
    if (!table.Parse(source))
        return;
    Require(table.GroupCount() > 0 && table.IconCount() > 0, "a parsed table without icons");
    for (std::int32_t i = 0; i < table.GroupCount() && i < 512; ++i) {
        CIconGroup group;
        table.ReadGroup(source, i, group);
        UseGroup(group, size);
    }
}

void FuzzIcoReader(const std::uint8_t* data, std::size_t size)
{
    UseGroup(*ReadIcoBytes(CMemoryByteSource(data, size)), size);
}

void FuzzImageHeaders(const std::uint8_t* data, std::size_t size)
{
    CIconGroup group;
    group.PushBack(CIconImage(data, static_cast<std::uint32_t>(size)));
    group.PushBack(CIconImage(data, static_cast<std::uint32_t>(size / 2)));
    UseGroup(group, size);
}

std::vector<std::vector<std::uint8_t>> FuzzSeeds()
{
    const twtest::Bytes a = twtest::MakeBitmapImage(16, 16, 4, 1);
    const twtest::Bytes b = twtest::MakeBitmapImage(8, 8, 32, 2);
    const twtest::Bytes c = twtest::MakePngImage(4, 4, 8, 6, 3);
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
