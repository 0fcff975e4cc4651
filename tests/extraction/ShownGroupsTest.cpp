// What the icon view shows of its listed groups: filtered by size, colour classes and search
// text, then, for "distinct icons only", folded by content with the first group found shown.
#include "extraction/ShownGroups.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

struct SRecord {
    SGroupSummary summary;
    TStdStr label, path;
};

// A record whose content is named by a number: records with the same number hash alike.
SRecord Record(int content, const TStdStr& path, const TStdStr& label, ColourClassMask colours, SizeClassMask sizes)
{
    SRecord record{{}, label, path};
    record.summary.hash[0] = static_cast<std::uint8_t>(content);
    record.summary.colours = colours;
    record.summary.sizes = sizes;
    return record;
}

const STextCase kAscii = {nullptr, nullptr};

class ShownGroups : public testing::Test {
protected:
    std::vector<std::pair<std::size_t, std::size_t>> Rows(const SShowOptions& options)
    {
        shown.Choose(
            records.size(), [this](std::size_t i) { return SListedGroup{records[i].summary, records[i].label, records[i].path}; },
            options, kAscii);
        std::vector<std::pair<std::size_t, std::size_t>> rows;  // listed group, copies
        for (std::size_t row = 0; row < shown.Count(); ++row)
            rows.emplace_back(shown.Row(row).first, shown.Row(row).Copies());
        return rows;
    }

    const SizeClassMask s16 = SizeClassOf(16), s32 = SizeClassOf(32), s48 = SizeClassOf(48);
    std::vector<SRecord> records = {
        Record(1, "/a/shell32.dll", "shell32.dll - 1", kClassWinXP, s16 | s32),  // 0
        Record(2, "/a/shell32.dll", "shell32.dll - 2", kClass16, s32),           // 1
        Record(1, "/a/shell32.dll", "shell32.dll - 3", kClassWinXP, s16 | s32),  // 2: a copy of 0 in the same file
        Record(1, "/b/SHELL32.DLL", "SHELL32.DLL - 1", kClassWinXP, s16 | s32),  // 3
        Record(2, "/b/SHELL32.DLL", "SHELL32.DLL - 2", kClass16, s32),           // 4
        Record(3, "/b/folder.ico", "folder", kClass256, s48),                    // 5
        Record(4, "/b/odd.dll", "odd.dll - 7", 0, s16),                          // 6: no classified image
        Record(1, "/c/app.exe", "app.exe - 1", kClassWinXP, s16 | s32),          // 7
    };
    CShownGroups shown;
};

TEST_F(ShownGroups, FiltersChooseAndDistinctFoldsWhatIsLeft)
{
    using Rows_ = std::vector<std::pair<std::size_t, std::size_t>>;
    const struct {
        SShowOptions options;
        Rows_ rows;
    } cases[] = {
        {{}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}},
        {{true, "", {}}, {{0, 4}, {1, 2}, {5, 1}, {6, 1}}},
        {{false, "", {kClassAll, 0}}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {7, 1}}},
        {{false, "", {std::nullopt, 16}}, {{0, 1}, {2, 1}, {3, 1}, {6, 1}, {7, 1}}},
        {{true, "", {kClass16 | kClass256, 0}}, {{1, 2}, {5, 1}}},
        {{true, "", {kClassWinXP, 48}}, {}},
        // The label or the file name, in any case; never the folder.
        {{false, "Shell32.dll - 2", {}}, {{1, 1}, {4, 1}}},
        {{false, ".ICO", {}}, {{5, 1}}},
        {{false, "b", {}}, {}},
        // The search chooses first: the copy in app.exe stands alone.
        {{true, "app", {}}, {{7, 1}}},
        {{true, " - 1", {std::nullopt, 32}}, {{0, 3}}},
    };
    for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(Rows(cases[i].options), cases[i].rows) << i;
}

TEST_F(ShownGroups, OtherFilesAreEachNamedOnceWithoutTheShownOne)
{
    Rows({true, "", {}});
    const auto pathOf = [this](std::size_t i) { return records[i].path; };
    EXPECT_EQ(shown.Row(0).others, (std::vector<std::size_t>{2, 3, 7}));
    EXPECT_EQ(OtherFiles(shown.Row(0), pathOf), (std::vector<TStdStr>{"/b/SHELL32.DLL", "/c/app.exe"}));
    EXPECT_EQ(OtherFiles(shown.Row(2), pathOf), std::vector<TStdStr>{});
}

}  // namespace
}  // namespace tw
