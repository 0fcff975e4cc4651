// Where "Export All" puts each group: names of their own, the same names each time, and what
// becomes of the files an earlier export left; and the message that sums it up.
#include <gtest/gtest.h>

#include <set>

#include "extraction/ExportPlan.h"
#include "icon_engine/PathParts.h"

namespace tw {
namespace {

std::vector<TStdStr> Paths(const std::vector<SExportFile>& plan)
{
    std::vector<TStdStr> paths;
    for (const SExportFile& file : plan)
        paths.push_back(file.path + (file.replaces ? " [replaces]" : "") + (file.numbered ? " [numbered]" : ""));
    return paths;
}

TEST(ExportPlan, NamesOfTheirOwnTheSameEachTimeAndTheChoiceForFilesThatAreThere)
{
    const std::vector<TStdStr> bases = {"a.dll - 1", "b.dll - 1", "A.DLL - 1", "c"};
    // A folder that holds what the list's first export wrote, and one more numbered file;
    // its names are found without regard to case, as on Windows.
    const std::set<TStdStr> there = {"out/a.dll - 1.ico", "out/a.dll - 1 (3).ico", "out/a.dll - 1 (2).ico"};
    const auto exists = [&there](const TStdStr& path) { return there.count(LowerAsciiOf(path)) != 0; };
    const auto none = [](const TStdStr&) { return false; };

    const struct {
        const char* what;
        EExistingFiles existing;
        std::function<bool(const TStdStr&)> exists;
        std::vector<TStdStr> paths;
    } cases[] = {
        {"an empty folder", EExistingFiles::kReplace, none,
         {"out/a.dll - 1.ico", "out/b.dll - 1.ico", "out/A.DLL - 1 (2).ico [numbered]", "out/c.ico"}},
        {"replace what an earlier export wrote", EExistingFiles::kReplace, exists,
         {"out/a.dll - 1.ico [replaces]", "out/b.dll - 1.ico", "out/A.DLL - 1 (2).ico [replaces] [numbered]",
          "out/c.ico"}},
        {"keep both", EExistingFiles::kKeepBoth, exists,
         {"out/a.dll - 1 (4).ico [numbered]", "out/b.dll - 1.ico", "out/A.DLL - 1 (5).ico [numbered]", "out/c.ico"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Paths(PlanExportFiles("out/", bases, c.existing, ".ico", c.exists)), c.paths) << c.what;
    EXPECT_EQ(CountReplaced(PlanExportFiles("out/", bases, EExistingFiles::kReplace, ".ico", exists)), 2u);
    EXPECT_EQ(PlanExportFiles("out", {"x"}, EExistingFiles::kReplace, ".png", none).front().path.substr(4), "x.png");
}

TEST(ExportPlan, ReportCountsWhatWasWrittenReplacedAndNumbered)
{
    SExportCounts counts;
    counts.written = 3;
    EXPECT_EQ(ExportAllReport(counts, "D:\\out", {}), "3 icon file(s) saved in D:\\out.");
    counts.replaced = 2;
    counts.numbered = 1;
    EXPECT_EQ(ExportAllReport(counts, "D:\\out", {"Access to x.ico was denied."}),
              "3 icon file(s) saved in D:\\out.\n2 of them replaced files of the same name.\n"
              "1 of them got numbered names.\n\n1 icon(s) could not be saved:\nAccess to x.ico was denied.");
    const std::vector<TStdStr> many(14, "failed");
    const TStdStr text = ExportAllReport(SExportCounts(), "out", many);
    EXPECT_EQ(text.substr(text.size() - 16), "\n... and 2 more.");
}

}  // namespace
}  // namespace tw
