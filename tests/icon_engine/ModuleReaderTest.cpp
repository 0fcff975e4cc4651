/*
 * Tests the file reader behind FileResourceLoader on modules built in memory by twtest::CPeBuilder
 * and written to a temporary folder by the ModuleReader fixture. CFileIconInfo lists the icon
 * groups with ids before names and names each group after the file. CreateGroup reads one group by
 * looking up each icon its directory lists. Damaged cases patch single fields of a good module,
 * found at offsets from kPeResourceFileOffset or by searching for their bytes, and check that only
 * what the damage touches is dropped.
 */
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/PeResourceModule.h"
#include "tests/support/IconFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tw {
namespace {

using twtest::Bytes;
using twtest::kPeResourceFileOffset;

const Bytes kIcon16 = twtest::MakeBitmapImage(16, 16, 4, 1);
const Bytes kIcon32 = twtest::MakeBitmapImage(32, 32, 8, 2);
const Bytes kIcon48 = twtest::MakeBitmapImage(48, 48, 32, 3);
const Bytes kIcon256 = twtest::MakePngImage(256, 256, 8, 6, 4);

CIconImage ImageOf(const Bytes& bytes)
{
    return CIconImage(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// A library with integer groups 1, 2 and 5 and two string-named groups.
Bytes MixedLibrary()
{
    // Groups are added out of order, with ids and names mixed, so any order in the listing comes
    // from the reader.
    return twtest::CPeBuilder()
        .AddIcon(1, kIcon16)
        .AddIcon(2, kIcon32)
        .AddIcon(3, kIcon48)
        .AddIcon(4, kIcon256)
        .AddGroup(5, {1, 2, 3, 4})
        .AddGroup(1, {2})
        .AddGroup("MAINICON", {3, 1})
        .AddGroup(2, {1})
        .AddGroup("APPLE", {4})
        .Build();
}

class ModuleReader : public testing::Test {
protected:
    // Returns the full path, so CFileIconInfo reads a real file from the fixture's folder.
    std::string Write(const std::string& name, const Bytes& bytes)
    {
        const std::string path = dir_.File(name);
        twtest::WriteBytesToFile(path, bytes);
        return path;
    }
    twtest::CTempDir dir_;
};

TEST_F(ModuleReader, IdsComeFirstThenNamesInEnumerationOrder)
{
    const CFileIconInfo info(Write("mixed.dll", MixedLibrary()), &FileResourceLoader());
    EXPECT_EQ(info.GetSourceKind(), CFileIconInfo::SourceKind::kModule);
    ASSERT_EQ(info.GetGroupCount(), 5);
    // Indices 0 to 2 are the ids in ascending order and 3 and 4 are the names, APPLE first
    // although it was added last.
    EXPECT_EQ(info.GetGroupIds(), (std::vector<std::uint16_t>{1, 2, 5}));
    EXPECT_EQ(info.GetGroupNames(), (std::vector<TStdStr>{"APPLE", "MAINICON"}));
    const std::vector<TStdStr> names = {"mixed.dll - 1", "mixed.dll - 2", "mixed.dll - 5", "mixed.dll - APPLE",
                                        "mixed.dll - MAINICON"};
    for (std::int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(info.GetGroupName(i), names[static_cast<std::size_t>(i)]);
    // An index out of range gives the file name with nothing after the dash, while GetResourceName
    // gives nullopt.
    EXPECT_EQ(info.GetGroupName(-1), "mixed.dll - ");
    EXPECT_EQ(info.GetGroupName(5), "mixed.dll - ");
    EXPECT_EQ(info.GetResourceName(2), CResourceName(5));
    EXPECT_EQ(info.GetResourceName(4), CResourceName(TStdStr("MAINICON")));
    EXPECT_EQ(info.GetResourceName(5), std::nullopt);
    EXPECT_EQ(info.GetResourceName(-1), std::nullopt);

    // Index 2 is group 5, holding all four icons in the order its directory lists them.
    const auto big = info.CreateGroup(2);
    ASSERT_EQ(big->GetImageCount(), 4u);
    EXPECT_EQ(big->GetImage(0), ImageOf(kIcon16));
    EXPECT_EQ(big->GetImage(3), ImageOf(kIcon256));
    // Index 4 is MAINICON, listed as icons 3 then 1, so its first image is the 48-pixel one.
    const auto named = info.CreateGroup(4);
    ASSERT_EQ(named->GetImageCount(), 2u);
    EXPECT_EQ(named->GetImage(0), ImageOf(kIcon48));
    EXPECT_EQ(info.CreateGroup(5)->GetImageCount(), 0u) << "out of range: an empty group, not null";
}

TEST_F(ModuleReader, MissingAndEmptyIconResources)
{
    const Bytes file = twtest::CPeBuilder()
                           .AddIcon(1, kIcon16)
                           .AddIcon(2, kIcon32)
                           .AddIcon(4, kIcon48)
                           .AddIcon(5, kIcon16)
                           .AddIcon(7, {})
                           .AddGroup(1, {1, 2, 3, 4, 5})
                           .AddGroup(2, {1, 7, 2})
                           .Build();
    const CFileIconInfo info(Write("holes.dll", file), &FileResourceLoader());
    const auto holes = info.CreateGroup(0);
    // Icon 3 does not exist: its slot stays, empty, and the icons after it are still read.
    ASSERT_EQ(holes->GetImageCount(), 5u);
    EXPECT_TRUE(holes->GetImage(2).IsEmpty());
    EXPECT_EQ(holes->GetImage(3), ImageOf(kIcon48));
    EXPECT_EQ(holes->GetImage(4), ImageOf(kIcon16));
    // Group 2 lists 1, 7, 2. Icon 7 has no bytes, so only icon 1 is kept and icon 2 is never
    // reached.
    const auto cut = info.CreateGroup(1);
    ASSERT_EQ(cut->GetImageCount(), 1u) << "a size-0 image ends the group";
}

TEST_F(ModuleReader, FilesThatAreNoModule)
{
    // An empty file, a bare MZ, 300 bytes of filler and an ICO file under a .dll name all read as
    // kBadFormat with no groups. CreateGroup then gives null, unlike the empty group a real module
    // gives for an index out of range.
    for (const Bytes& bytes : {Bytes{}, Bytes{'M', 'Z'}, Bytes(300, 'x'), twtest::MakeIcoFile({kIcon16})}) {
        const CFileIconInfo info(Write("plain.dll", bytes), &FileResourceLoader());
        EXPECT_EQ(info.GetGroupCount(), 0);
        EXPECT_EQ(info.GetLoadStatus(), ReadStatus::kBadFormat);
        EXPECT_EQ(info.CreateGroup(0), nullptr);
    }
    // A path that does not exist is reported as an I/O error instead.
    const CFileIconInfo missing(dir_.File("missing.dll"), &FileResourceLoader());
    EXPECT_EQ(missing.GetGroupCount(), 0);
    EXPECT_EQ(missing.GetLoadStatus(), ReadStatus::kIoError);
}

TEST_F(ModuleReader, ModuleWithoutIconsHasNoGroups)
{
    // A module whose only resource is of type 6 has no groups, yet still counts as a module.
    const Bytes file = twtest::CPeBuilder().AddResource(6, 1, Bytes(20, 1)).Build();
    const CFileIconInfo info(Write("strings.dll", file), &FileResourceLoader());
    EXPECT_EQ(info.GetSourceKind(), CFileIconInfo::SourceKind::kModule);
    EXPECT_EQ(info.GetGroupCount(), 0);
}

// Damage to a module: every case must neither hang nor crash, and reads only what is there.
struct Damage {
    const char* what;
    std::function<void(Bytes&)> apply;
    std::int32_t groups;      // after the damage
    std::uint32_t slots;      // of group 0
    std::uint32_t filled;     // images read into group 0
};

// Offset of the first match, or haystack.size() when there is none.
std::size_t FindBytes(const Bytes& haystack, const Bytes& needle)
{
    return static_cast<std::size_t>(std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) -
                                    haystack.begin());
}

TEST_F(ModuleReader, DamagedResourceDirectories)
{
    const Bytes base = twtest::CPeBuilder().AddIcon(1, kIcon16).AddIcon(2, kIcon32).AddGroup(1, {1, 2}).Build();
    const std::size_t root = kPeResourceFileOffset;
    // Root entries: RT_ICON (3) then RT_GROUP_ICON (14); each entry is 8 bytes after the 16-byte header.
    const std::size_t groupTypeEntry = root + 16 + 8;
    // Header fields reserved 0, type 1 and count 2, then the first entry's 16x16, so +4 is the
    // group's count field.
    const std::size_t groupDir = FindBytes(base, {0, 0, 1, 0, 2, 0, 16, 16});  // the group directory's header
    // A root entry's offset field at +4 marks a subdirectory with its top bit, so 0x80000000
    // points back at the root and must not be followed forever. root + 14 is the root's count of
    // id entries. A group count of 40 keeps 40 slots but fills only the two icons that exist.
    const Damage cases[] = {
        {"type entry points back at the root", [&](Bytes& b) { twtest::Put32(b, groupTypeEntry + 4, 0x80000000u); }, 0,
         0, 0},
        {"type entry points outside the section",
         [&](Bytes& b) { twtest::Put32(b, groupTypeEntry + 4, 0x8FFFFFF0u); }, 0, 0, 0},
        {"root claims 65535 entries", [&](Bytes& b) { twtest::Put16(b, root + 14, 0xFFFF); }, 1, 2, 2},
        {"resource section beyond the file",
         [&](Bytes& b) { twtest::Put32(b, 0x40 + 24 + 0xE0 + 20, 0x7FFFFFF0u); }, 0, 0, 0},
        {"section count far too high", [&](Bytes& b) { twtest::Put16(b, 0x40 + 6, 0xFFFF); }, 0, 0, 0},
        {"group idCount beyond its entries", [&](Bytes& b) { twtest::Put16(b, groupDir + 4, 40); }, 1, 40, 2},
    };
    for (const Damage& c : cases) {
        Bytes file = base;
        c.apply(file);
        SCOPED_TRACE(c.what);
        const CFileIconInfo info(Write("damaged.dll", file), &FileResourceLoader());
        EXPECT_EQ(info.GetGroupCount(), c.groups);
        // With no groups there is no group 0 to read.
        if (c.groups == 0)
            continue;
        const auto group = info.CreateGroup(0);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->GetImageCount(), c.slots);
        std::uint32_t filled = 0;
        for (std::uint32_t i = 0; i < group->GetImageCount(); ++i)
            filled += group->GetImage(i).IsEmpty() ? 0 : 1;
        EXPECT_EQ(filled, c.filled);
    }
}

TEST_F(ModuleReader, ImageDataOutsideTheFileLeavesItsSlotEmpty)
{
    const Bytes base = twtest::CPeBuilder().AddIcon(1, kIcon16).AddIcon(2, kIcon32).AddGroup(1, {1, 2}).Build();
    // Data entries follow the directories; find the one of icon 1 by its size.
    const std::size_t sizeField = FindBytes(base, {static_cast<std::uint8_t>(kIcon16.size()),
                                                   static_cast<std::uint8_t>(kIcon16.size() >> 8), 0, 0, 0, 0, 0, 0});
    // FindBytes gives base.size() when nothing matched.
    ASSERT_LT(sizeField, base.size());
    // Each size runs past the end of the file from the data's offset. Slot 0 must stay empty while
    // icon 2 is still read.
    for (std::uint32_t size : {0x7FFFFFFFu, 0xFFFFFFFFu, static_cast<std::uint32_t>(base.size())}) {
        Bytes file = base;
        twtest::Put32(file, sizeField, size);
        const CFileIconInfo info(Write("big.dll", file), &FileResourceLoader());
        const auto group = info.CreateGroup(0);
        ASSERT_EQ(group->GetImageCount(), 2u);
        EXPECT_TRUE(group->GetImage(0).IsEmpty()) << size;
        EXPECT_EQ(group->GetImage(1), ImageOf(kIcon32));
    }
}

TEST_F(ModuleReader, LargeGroupsAreReadWithoutARescanPerImage)
{
    twtest::CPeBuilder builder;
    std::vector<std::uint16_t> ids;
    // Each icon is 16 bytes of its id's low byte, enough to count as non-empty. Icon 20000 is
    // filled with 20000 mod 256 = 32.
    for (std::uint16_t id = 1; id <= 20000; ++id) {
        builder.AddIcon(id, Bytes(16, static_cast<std::uint8_t>(id)));
        ids.push_back(id);
    }
    const CFileIconInfo info(Write("many.dll", builder.AddGroup(1, ids).Build()), &FileResourceLoader());
    const auto group = info.CreateGroup(0);
    // Only the contents are checked; the time taken is not measured.
    ASSERT_EQ(group->GetImageCount(), 20000u);
    EXPECT_EQ(group->GetImage(19999), ImageOf(Bytes(16, static_cast<std::uint8_t>(20000))));
}

}  // namespace
}  // namespace tw
