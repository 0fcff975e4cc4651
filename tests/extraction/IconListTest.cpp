// The icon view's records: which groups of a file are listed, in which order, with which
// label and classes, and label search.
#include <gtest/gtest.h>

#include "extraction/IconList.h"
#include "tests/support/IconFixtures.h"

namespace {

using namespace twtest;

class IconListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Group 1: 4-bit; group 2: only 16-bit images; "NAMED": 32-bit; group 7: mono.
        CPeBuilder pe;
        pe.AddIcon(1, MakeBitmapImage(32, 32, 4)).AddIcon(2, MakeBitmapImage(32, 32, 16));
        pe.AddIcon(3, MakeBitmapImage(16, 16, 16)).AddIcon(4, MakeBitmapImage(48, 48, 32));
        pe.AddIcon(5, MakeBitmapImage(32, 32, 1));
        pe.AddGroup(1, {1}).AddGroup(2, {2, 3}).AddGroup("NAMED", {4}).AddGroup(7, {5});
        path_ = dir_.File("groups.dll");
        WriteBytesToFile(path_, pe.Build());
    }

    CTempDir dir_;
    std::string path_;
};

TEST_F(IconListTest, KeepsFileOrderAndLeavesOutWhatTheFilterRefuses)
{
    const struct {
        tw::ColourClassMask mask;
        std::vector<std::int32_t> groups;
    } cases[] = {
        {tw::kClassAll, {0, 2, 3}},  // ids 1, 2 and 7 first, then "NAMED"; group 2 has no class at all
        {tw::kClassMono, {2}},
        {tw::kClass256, {}},
    };
    for (const auto& c : cases) {
        tw::CIconList list;
        const tw::CGroupSource source(path_);
        EXPECT_EQ(c.groups.size(), list.AddGroups(source, 5, c.mask));
        std::vector<std::int32_t> groups;
        for (const tw::SIconRecord& record : list) {
            EXPECT_EQ(5u, record.fileIndex);
            groups.push_back(record.groupIndex);
        }
        EXPECT_EQ(c.groups, groups) << std::hex << c.mask;
    }
}

TEST_F(IconListTest, RecordsCarryLabelsAndClassesAndAreFoundByLabel)
{
    tw::CIconList list;
    list.AddGroups(tw::CGroupSource(path_), 0, tw::kClassAll);
    list.AddGroups(tw::CGroupSource(path_), 1, tw::kClassAll);
    ASSERT_EQ(6u, list.size());
    EXPECT_EQ("groups.dll - 1", list[0].label);
    EXPECT_EQ("groups.dll - NAMED", list[2].label);
    EXPECT_EQ(tw::kClass16, list[0].classes);
    EXPECT_EQ(tw::kClassWinXP, list[2].classes);
    EXPECT_EQ(1u, list[4].fileIndex);

    EXPECT_EQ(2, list.FindLabel("GROUPS.DLL - n", 0));
    EXPECT_EQ(5, list.FindLabel("groups.dll - n", 3));
    EXPECT_EQ(2, list.FindLabel("groups.dll - n", 6));  // past the end it wraps round
    EXPECT_EQ(-1, list.FindLabel("other", 0));

    // The same group in two files has one content; other groups have others.
    EXPECT_EQ(list[0].summary.hash, list[3].summary.hash);
    EXPECT_NE(list[0].summary.hash, list[1].summary.hash);
    EXPECT_NE(tw::CGroupHash{}, list[0].summary.hash);
    EXPECT_EQ(tw::SizeClassOf(32), list[0].summary.sizes);
    EXPECT_EQ(tw::SizeClassOf(48), list[2].summary.sizes);

    list.Clear();
    EXPECT_TRUE(list.empty());
    // A file that cannot be read adds nothing.
    EXPECT_EQ(0u, list.AddGroups(tw::CGroupSource(dir_.File("missing.dll")), 2, tw::kClassAll));
}

}  // namespace
