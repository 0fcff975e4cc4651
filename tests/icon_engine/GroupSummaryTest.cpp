// What is worked out once per group for the filters and the distinct view: the content hash
// (alike for the same image bytes in the same order, wherever they were read), the sizes of
// the images, and the filter that combines sizes with colour classes.
#include <gtest/gtest.h>

#include "icon_engine/DistinctGroups.h"
#include "icon_engine/FileGroupReader.h"
#include "icon_engine/GroupSummary.h"
#include "tests/support/IconFixtures.h"

namespace tw {
namespace {

using twtest::Bytes;

CIconImage Image(const Bytes& bytes)
{
    return CIconImage(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

CIconGroup GroupOf(const std::vector<Bytes>& images)
{
    CIconGroup group;
    for (const Bytes& image : images)
        group.PushBack(Image(image));
    return group;
}

TEST(GroupSummary, SameImagesInTheSameOrderHashAlikeWhereverTheyAreRead)
{
    const Bytes a = twtest::MakeBitmapImage(32, 32, 8, 1), b = twtest::MakePngImage(256, 256);
    twtest::CTempDir dir;
    const std::string module = dir.File("app.dll"), ico = dir.File("app.ico");
    twtest::CPeBuilder pe;
    // Groups 1 and 3 list the same icons in the same order and group 2 lists them reversed, so
    // Read(0) and Read(2) must hash alike and Read(1) differently.
    pe.AddIcon(1, a).AddIcon(2, b).AddGroup(1, {1, 2}).AddGroup(2, {2, 1}).AddGroup(3, {1, 2});
    twtest::WriteBytesToFile(module, pe.Build());
    // The .ico holds the same two images in the same order as module group 1.
    twtest::WriteBytesToFile(ico, twtest::MakeIcoFile({a, b}));

    const CFileIconInfo moduleInfo(module), icoInfo(ico);
    CFileGroupReader moduleReader(moduleInfo), icoReader(icoInfo);
    // One hasher for the module: the images its groups share are hashed once.
    CGroupHasher hasher;
    const CGroupHash first = hasher.Hash(*moduleReader.Read(0));
    EXPECT_EQ(hasher.Hash(*moduleReader.Read(2)), first);
    // GroupContentHash needs no hasher, and the hash of the .ico group, of bytes in memory and of
    // the module group must agree.
    EXPECT_EQ(GroupContentHash(*icoReader.Read(0)), first);
    EXPECT_EQ(GroupContentHash(GroupOf({a, b})), first);
    EXPECT_NE(hasher.Hash(*moduleReader.Read(1)), first);  // the same images, the other way round
    // An image's digest depends only on its bytes, not on the file or group it came from.
    EXPECT_EQ(hasher.ImageDigest(Image(b)), hasher.ImageDigest(moduleReader.Read(0)->GetImage(1)));
}

TEST(GroupSummary, DifferentSlotsNeverHashAlike)
{
    const Bytes a = twtest::MakeBitmapImage(16, 16, 4, 1);
    Bytes ab = a;
    ab.push_back(0x5A);
    // Each group here must hash unlike every earlier one, so the hash depends on the slot count
    // and on where one slot's bytes end, not only on the bytes in sequence.
    const std::vector<std::vector<Bytes>> groups = {
        {},
        {a},
        {a, a},
        {ab},
        {a, {0x5A}},  // the same bytes as ab, split into two slots
        {a, {}},      // an empty slot counts
        {{}, a},
    };
    std::vector<CGroupHash> hashes;
    for (const auto& group : groups) {
        const CGroupHash hash = GroupContentHash(GroupOf(group));
        // Each new hash is compared with all earlier ones, so every pair among the seven groups is
        // checked.
        for (std::size_t i = 0; i < hashes.size(); ++i)
            EXPECT_NE(hash, hashes[i]) << "groups " << i << " and " << hashes.size();
        hashes.push_back(hash);
    }
    // A cursor is no icon, and cursors differ by their hotspots.
    const CGroupHash icon = GroupContentHash(GroupOf({a}));
    CIconGroup cursor = GroupOf({a});
    // Marking the group as a cursor must change its hash although its images are identical.
    cursor.SetCursor(true);
    const CGroupHash cursorHash = GroupContentHash(cursor);
    SImageEntry entry;
    entry.hotspotX = 3;
    // Setting hotspotX on the only slot must change the cursor's hash again.
    cursor.GetImage(0).SetEntry(entry);
    EXPECT_NE(cursorHash, icon);
    EXPECT_NE(GroupContentHash(cursor), cursorHash);
    EXPECT_NE(GroupContentHash(cursor), icon);
    // The empty group: SHA-256 of no bytes.
    EXPECT_EQ(GroupHashText(hashes[0]), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(GroupSummary, SizesAreThoseOfSquareImagesTheFilterOffers)
{
    const struct {
        std::vector<Bytes> images;
        SizeClassMask sizes;
    } cases[] = {
        {{twtest::MakeBitmapImage(16, 16, 4), twtest::MakeBitmapImage(32, 32, 8)}, SizeClassOf(16) | SizeClassOf(32)},
        {{twtest::MakePngImage(256, 256), twtest::MakeBitmapImage(48, 48, 32)}, SizeClassOf(256) | SizeClassOf(48)},
        {{twtest::MakeBitmapImage(24, 24, 1), twtest::MakeBitmapImage(20, 20, 8)}, SizeClassOf(24)},
        {{twtest::MakeBitmapImage(16, 32, 8)}, 0},  // not square
        {{{1, 2, 3}}, 0},                            // too short for a header
    };
    for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(GetSizeClasses(GroupOf(cases[i].images)), cases[i].sizes) << i;
    SizeClassMask all = 0;
    // Each offered size must map to bits no earlier size uses, so masks of different sizes never
    // overlap.
    for (std::int32_t size : kFilterSizes) {
        EXPECT_EQ(all & SizeClassOf(size), 0u) << size;
        all |= SizeClassOf(size);
    }
    // A size outside kFilterSizes, 0 included, maps to no bits.
    EXPECT_EQ(SizeClassOf(0), 0u);
    EXPECT_EQ(SizeClassOf(20), 0u);
}

TEST(GroupSummary, SizeAndColourFiltersCombine)
{
    // summary holds a 16-pixel 4-bit image and a 48-pixel 32-bit one; unclassified holds one
    // 16-pixel 16-bit image, which has no colour class.
    const SGroupSummary summary =
        SummarizeGroup(GroupOf({twtest::MakeBitmapImage(16, 16, 4), twtest::MakeBitmapImage(48, 48, 32)}), nullptr);
    const SGroupSummary unclassified = SummarizeGroup(GroupOf({twtest::MakeBitmapImage(16, 16, 16)}), nullptr);
    const struct {
        std::optional<ColourClassMask> colours;
        std::int32_t size;
        bool passes, unclassifiedPasses;
    } cases[] = {
        {kClassAll, 0, true, false},          {kClassAll, 48, true, false},  {kClassAll, 32, false, false},
        {kClass16 | kClass256, 16, true, false}, {kClassMono, 16, false, false}, {kClassWinXP, 48, true, false},
        {std::nullopt, 0, true, true},        {std::nullopt, 16, true, true}, {std::nullopt, 48, true, false},
    };
    for (const auto& c : cases) {
        const SGroupFilter filter{c.colours, c.size};
        // 0xBAD only labels failure output for rows without a colour set.
        const unsigned colours = c.colours.value_or(0xBAD);
        EXPECT_EQ(filter.Passes(summary), c.passes) << colours << " " << c.size;
        EXPECT_EQ(filter.Passes(unclassified), c.unclassifiedPasses) << colours << " " << c.size;
    }
}

TEST(DistinctGroups, FirstFoundStandsForItsCopies)
{
    const CGroupHash x = GroupContentHash(GroupOf({{1}})), y = GroupContentHash(GroupOf({{2}})),
                     z = GroupContentHash(GroupOf({{3}}));
    CDistinctGroups distinct;
    const CGroupHash order[] = {x, y, x, z, y, x};
    std::vector<std::size_t> joined;
    for (std::size_t i = 0; i < 6; ++i)
        joined.push_back(distinct.Add(10 + i, order[i]));
    EXPECT_EQ(joined, (std::vector<std::size_t>{0, 1, 0, 2, 1, 0}));
    ASSERT_EQ(distinct.Count(), 3u);
    EXPECT_EQ(distinct.At(0).first, 10u);
    // The first index of a hash stands for it, later ones (12 and 15 for x) go to others, and
    // Copies counts both, 3 here.
    EXPECT_EQ(distinct.At(0).others, (std::vector<std::size_t>{12, 15}));
    EXPECT_EQ(distinct.At(0).Copies(), 3u);
    EXPECT_EQ(distinct.At(1).Copies(), 2u);
    EXPECT_EQ(distinct.At(2).first, 13u);
    EXPECT_EQ(distinct.At(2).Copies(), 1u);
    // Clear empties the set, so numbering starts again from 0.
    distinct.Clear();
    EXPECT_EQ(distinct.Count(), 0u);
    EXPECT_EQ(distinct.Add(7, y), 0u);
}

}  // namespace
}  // namespace tw
