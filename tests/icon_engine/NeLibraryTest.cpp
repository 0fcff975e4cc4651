/*
 * Builds small 16-bit NE icon libraries with twtest::CNeBuilder, then checks how CNeIconTable
 * reads them. Parse locates the icon and group type tables. ReadGroup then fills a CIconGroup from
 * one group resource, giving one slot per directory entry and leaving a slot empty when its image
 * cannot be read. CFileIconInfo puts the same table behind file paths, group numbers and names.
 * Several tests patch single fields of a built file to reach error and boundary cases.
 */
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/NeIconTable.h"
#include "icon_engine/PeResourceModule.h"
#include "tests/support/IconFixtures.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using twtest::Bytes;

// Three images of different sizes and depths, so any mix-up between slots shows up as an
// inequality.
const Bytes kIcon16 = twtest::MakeBitmapImage(16, 16, 4, 1);
const Bytes kIcon32 = twtest::MakeBitmapImage(32, 32, 8, 2);
const Bytes kIcon48 = twtest::MakeBitmapImage(48, 48, 32, 3);

CIconImage ImageOf(const Bytes& bytes)
{
    return CIconImage(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// Icon ids 1 to 3, then two groups: the first lists icon 2 before icon 1, so its images must come
// back in directory order (32 before 16), not in id order.
twtest::CNeBuilder Library()
{
    twtest::CNeBuilder builder;
    builder.AddIcon(1, kIcon16).AddIcon(2, kIcon32).AddIcon(3, kIcon48).AddGroup({2, 1}).AddGroup({3});
    return builder;
}

TEST(NeLibrary, CursorGroupsComeFromTheCursorTypesWithTheirHotspots)
{
    // A library whose one group and one image are cursor resources: the image is its hotspot
    // (7, 9) followed by the bitmap.
    Bytes cursor = {7, 0, 9, 0};
    cursor.insert(cursor.end(), kIcon16.begin(), kIcon16.end());
    Bytes file = twtest::CNeBuilder().AddIcon(1, cursor).AddGroup({1}).Build();
    CNeIconTable icons;
    ASSERT_TRUE(icons.Parse(CMemoryByteSource(file)));
    // IconTablePos() minus 8 is the start of that type's 8-byte header, whose first word is the
    // type id; 0x8001 and 0x800C are the cursor and group-cursor resource types with the NE
    // integer-id bit set.
    twtest::Put16(file, icons.IconTablePos() - 8, 0x8001);
    twtest::Put16(file, icons.GroupTablePos() - 8, 0x800C);

    // With both type ids rewritten, the default icon table finds no icon types, while a table
    // built for EGroupKind::kCursor does.
    EXPECT_FALSE(CNeIconTable().Parse(CMemoryByteSource(file))) << "no icons any more";
    CNeIconTable cursors(EGroupKind::kCursor);
    ASSERT_TRUE(cursors.Parse(CMemoryByteSource(file)));
    CIconGroup group;
    ASSERT_TRUE(cursors.ReadGroup(CMemoryByteSource(file), 0, group));
    EXPECT_TRUE(group.IsCursor());
    ASSERT_EQ(group.GetImageCount(), 1u);
    // The 4 hotspot bytes are split off, so the image compares equal to the bare bitmap.
    EXPECT_EQ(group.GetImage(0), ImageOf(kIcon16));
    EXPECT_EQ(group.GetImage(0).Entry().hotspotX, 7);
    EXPECT_EQ(group.GetImage(0).Entry().hotspotY, 9);
}

TEST(NeLibrary, ParsesAnyBlockOrderAndAlignment)
{
    // Shifts 0, 4 and 9 give alignment units of 1, 16 and 512 bytes, and each is tried with either
    // type block first.
    for (std::uint16_t shift : {0, 4, 9}) {
        for (bool iconFirst : {true, false}) {
            const Bytes file = Library().AlignShift(shift).IconTypeFirst(iconFirst).Build();
            SCOPED_TRACE(testing::Message() << "shift " << shift << (iconFirst ? " icons first" : " groups first"));
            CMemoryByteSource source(file);
            CNeIconTable table;
            ASSERT_TRUE(table.Parse(source));
            EXPECT_EQ(table.GroupCount(), 2);
            EXPECT_EQ(table.IconCount(), 3);
            EXPECT_EQ(table.AlignUnit(), 1u << shift);
            CIconGroup first, second;
            ASSERT_TRUE(table.ReadGroup(source, 0, first));
            ASSERT_TRUE(table.ReadGroup(source, 1, second));
            ASSERT_EQ(first.GetImageCount(), 2u);
            EXPECT_EQ(first.GetImage(0), ImageOf(kIcon32));
            EXPECT_EQ(first.GetImage(1), ImageOf(kIcon16));
            ASSERT_EQ(second.GetImageCount(), 1u);
            EXPECT_EQ(second.GetImage(0), ImageOf(kIcon48));
            CIconGroup none;
            // Group indexes outside 0..GroupCount()-1 fail in both directions.
            EXPECT_FALSE(table.ReadGroup(source, 2, none));
            EXPECT_FALSE(table.ReadGroup(source, -1, none));
        }
    }
}

TEST(NeLibrary, TablesThatDoNotQualify)
{
    const Bytes noIcons = Library().OmitIconType(true).Build();
    const Bytes unterminated = Library().Unterminated(true).Build();
    Bytes sameTables = Library().Build();
    // At 0x40 + 0x24 and 0x40 + 0x26 the NE header holds the resource table and resident-name
    // table offsets; making them equal leaves a resource table of no length.
    twtest::Put16(sameTables, 0x40 + 0x26, twtest::Get16(sameTables, 0x40 + 0x24));
    Bytes noNe = Library().Build();
    noNe[0x40] = 'P';
    Bytes farHeader = Library().Build();
    // The word at 0x3C points to the new header; here it points far beyond the file.
    twtest::Put32(farHeader, 0x3C, 0xFFFFFFF0u);
    const struct {
        const char* what;
        const Bytes& file;
        bool module;  // a 16-bit module without icons, not some other file
    } cases[] = {
        {"no icon type", noIcons, true},    {"unterminated", unterminated, true},
        {"no resource table", sameTables, true}, {"no resources", twtest::CNeBuilder().Build(), true},
        {"not NE", noNe, false},            {"header beyond the file", farHeader, false},
    };
    twtest::CTempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CNeIconTable table;
        EXPECT_FALSE(table.Parse(CMemoryByteSource(c.file)));
        EXPECT_EQ(table.Status(), ReadStatus::kBadFormat);
        // Every case fails with kBadFormat, but only files that really are NE modules report
        // IsModule(), and only those are classed as kNeLibrary by CFileIconInfo, with zero groups.
        EXPECT_EQ(table.IsModule(), c.module);
        const std::string path = dir.File("library.icl");
        twtest::WriteBytesToFile(path, c.file);
        const CFileIconInfo info(path, &FileResourceLoader());
        EXPECT_EQ(info.GetSourceKind(),
                  c.module ? CFileIconInfo::SourceKind::kNeLibrary : CFileIconInfo::SourceKind::kNone);
        EXPECT_EQ(info.GetGroupCount(), 0);
    }
    CNeIconTable tooShort;
    EXPECT_FALSE(tooShort.Parse(CMemoryByteSource(Bytes(10, 0))));
    EXPECT_FALSE(tooShort.IsModule());
}

TEST(NeLibrary, CountsAndSizesCannotReachBeyondTheFile)
{
    const Bytes good = Library().Build();
    // Resource table: shift at 0x80, first type header (icons) at 0x82, its entries from 0x8A.
    constexpr std::size_t kIconType = 0x82;
    constexpr std::size_t kFirstIcon = kIconType + 8;
    constexpr std::size_t kGroupType = kFirstIcon + 3 * 12;
    // The group type's first entry begins with its data offset in alignment units; shifting by 4
    // follows from the builder's default unit of 16. Past that offset, 6 bytes of directory header
    // come before the 14-byte entries.
    const auto groupData = [&](const Bytes& b) { return std::size_t{twtest::Get16(b, kGroupType + 8)} << 4; };

    Bytes bigIconCount = good;
    twtest::Put16(bigIconCount, kIconType + 2, 0xFFFF);  // the table now swallows the group type
    Bytes hugeImage = good;
    // Offset 8 in an entry is dwBytesInRes and offset 12 is the icon id; these edits touch only
    // the first entry and leave the second intact.
    twtest::Put32(hugeImage, groupData(good) + 6 + 8, 0xFFFFFFF0u);  // dwBytesInRes of the first entry
    Bytes pastResource = good;
    twtest::Put32(pastResource, groupData(good) + 6 + 8, static_cast<std::uint32_t>(kIcon32.size()) + 16);
    Bytes manyEntries = good;
    twtest::Put16(manyEntries, groupData(good) + 4, 500);
    Bytes shortGroupLength = good;
    twtest::Put16(shortGroupLength, kGroupType + 8 + 2, 0);  // the group resource's length field
    Bytes unknownId = good;
    twtest::Put16(unknownId, groupData(good) + 6 + 12, 77);

    struct Case {
        const char* what;
        const Bytes& file;
        bool parses;
        std::uint32_t slots;
        std::vector<bool> filled;
    } cases[] = {
        {"icon count beyond the file", bigIconCount, false, 0, {}},
        {"image size beyond the file", hugeImage, true, 2, {false, true}},
        // The resource entries' length fields are no limits: the file is.
        {"image size beyond its resource", pastResource, true, 2, {true, true}},
        {"group length field below a directory", shortGroupLength, true, 2, {true, true}},
        {"idCount beyond the group resource", manyEntries, true, 500, {true, true}},
        {"icon id that no icon has", unknownId, true, 2, {false, true}},
    };
    // Parse fails only when a count runs the table past the file. In every other case the group
    // still reads, and bad entries show up as empty slots. With idCount 500 there are 500 slots,
    // of which only the first two are checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMemoryByteSource source(c.file);
        CNeIconTable table;
        ASSERT_EQ(table.Parse(source), c.parses);
        if (!c.parses)
            continue;
        CIconGroup group;
        EXPECT_TRUE(table.ReadGroup(source, 0, group));
        ASSERT_EQ(group.GetImageCount(), c.slots);
        for (std::size_t i = 0; i < c.filled.size(); ++i)
            EXPECT_EQ(!group.GetImage(static_cast<std::uint32_t>(i)).IsEmpty(), c.filled[i]) << i;
    }
}

TEST(NeLibrary, FileIconInfoNumbersTheGroups)
{
    twtest::CTempDir dir;
    const std::string path = dir.File("icons.icl");
    twtest::WriteBytesToFile(path, Library().Build());
    const CFileIconInfo info(path);
    EXPECT_EQ(info.GetSourceKind(), CFileIconInfo::SourceKind::kNeLibrary);
    // Group indexes 0 and 1 come back as ids 1 and 2, and names use the 1-based number: index 1 is
    // "icons.icl - 2".
    EXPECT_EQ(info.GetGroupIds(), (std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(info.GetGroupName(1), "icons.icl - 2");
    const auto group = info.CreateGroup(1);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->GetImageCount(), 1u);
    EXPECT_EQ(group->GetImage(0), ImageOf(kIcon48));
    // An index past the last group still yields a group, but with no images.
    EXPECT_EQ(info.CreateGroup(2)->GetImageCount(), 0u);

    const std::string exported = dir.File("out.ico");
    ASSERT_TRUE(info.ExportGroup(0, exported));
    const CFileIconInfo back(exported);
    // An exported .ico read back as a file gives a group equal to the one it came from.
    EXPECT_EQ(*back.CreateGroup(0), *info.CreateGroup(0));
}

TEST(NeLibrary, LargeGroupsAreReadWithoutARescanPerImage)
{
    twtest::CNeBuilder builder;
    std::vector<std::uint16_t> ids;
    for (std::uint16_t id = 1; id <= 20000; ++id) {
        builder.AddIcon(id, Bytes(16, static_cast<std::uint8_t>(id)));
        ids.push_back(id);
    }
    const Bytes file = builder.AddGroup(ids).Build();
    CMemoryByteSource source(file);
    CNeIconTable table;
    ASSERT_TRUE(table.Parse(source));
    CIconGroup group;
    ASSERT_TRUE(table.ReadGroup(source, 0, group));
    ASSERT_EQ(group.GetImageCount(), 20000u);
    // The last slot holds icon id 20000, whose bytes hold 20000 cut to 8 bits, so matching bytes
    // show that the slot got its own image.
    EXPECT_EQ(group.GetImage(19999), ImageOf(Bytes(16, static_cast<std::uint8_t>(20000))));
}

}  // namespace
}  // namespace tw
