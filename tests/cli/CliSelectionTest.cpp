// Choosing among the groups read: list and scan with --name and --size, and scan --distinct,
// which lists each content once with its copies; the JSON carries every group's content hash.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "extraction/FolderWalk.h"
#include "extraction/GroupSource.h"
#include "extraction/ShownGroups.h"
#include "icon_engine/GroupSummary.h"
#include "tests/cli/CliFixture.h"

namespace twtest {
namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

Names GroupNames(const std::string& jsonText)
{
    Names names;
    for (const Json& file : Json::parse(jsonText))
        for (const Json& group : file["groups"])
            names.push_back(group["name"]);
    return names;
}

// The scan tree with tree/sub/again.ico (a copy of pic.ico) and tree/sub/deep/again.dll (a
// copy of app.dll).
class CliSelection : public CliFiles {
protected:
    void SetUp() override
    {
        CliFiles::SetUp();
        root = MakeScanTree();
        WriteBytesToFile(Path({"tree", "sub", "again.ico"}), ReadBytesFromFile(pic));
        WriteBytesToFile(Path({"tree", "sub", "deep", "again.dll"}), ReadBytesFromFile(app));
    }

    std::string Hash(const std::vector<const Bytes*>& images) const
    {
        tw::CIconGroup group;
        for (const Bytes* image : images)
            group.PushBack(image ? tw::CIconImage(image->data(), static_cast<std::uint32_t>(image->size()))
                                 : tw::CIconImage());
        return tw::GroupHashText(tw::GroupContentHash(group));
    }

    std::string root;
};

TEST_F(CliSelection, NameAndSizeKeepTheMatchingGroups)
{
    const struct {
        std::vector<std::string> args;
        Names groups;
    } cases[] = {
        {{"list", "--size", "48"}, {"app.dll - 1", "pic"}},
        // list shows a group without a classified image (7: 16 bits only); scan does not.
        {{"list", "--size", "16"}, {"app.dll - 5", "app.dll - 7", "lib.icl - 1"}},
        {{"list", "--size", "256"}, {}},
        {{"list", "--name", "main"}, {"app.dll - MAIN"}},
        {{"list", "--name", "PIC.ICO"}, {"pic"}},  // by the file name: the label has no extension
        {{"list", "--name", "App", "--size", "32"}, {"app.dll - 1", "app.dll - MAIN"}},
        {{"scan", root, "--size", "16"}, {"again.dll - 5", "app.dll - 5", "lib.icl - 1"}},
        {{"scan", root, "--name", "sub"}, {}},  // folder names are not searched
        {{"scan", root, "--name", "AGAIN", "--size", "48"}, {"again", "again.dll - 1"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--json");
        if (args.front() == "list")
            args.insert(args.end(), {app, lib, pic});
        const CliRun run = RunCliInProcess(args);
        ASSERT_EQ(run.code, 0) << run.err;
        std::string what;
        for (const std::string& arg : c.args)
            what += arg + " ";
        // Within a folder the walk's order is the system's.
        Names names = GroupNames(run.out);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.groups) << what;
    }
}

TEST_F(CliSelection, JsonCarriesEachGroupsContentHash)
{
    const CliRun run = RunCliInProcess({"list", "--json", app, pic});
    ASSERT_EQ(run.code, 0) << run.err;
    const Json files = Json::parse(run.out);
    EXPECT_EQ(files[0]["groups"][0]["hash"], Hash({&img4, &img8, &img32}));
    EXPECT_EQ(files[0]["groups"][3]["hash"], Hash({&img4, nullptr}));  // MAIN, with its empty slot
    EXPECT_EQ(files[1]["groups"][0]["hash"], Hash({&img8, &img32}));
}

TEST_F(CliSelection, DistinctListsEachContentOnceWithItsCopies)
{
    const std::string appFirst = Path({"tree", "app.dll"}), appCopy = Path({"tree", "sub", "deep", "again.dll"});
    const CliRun text = RunCliInProcess({"scan", root, "--distinct"});
    ASSERT_EQ(text.code, 0) << text.err;
    // Within a folder the order is the system's: pic.ico or again.ico may come first.
    const bool picFirst = text.out.find(Path({"tree", "sub", "pic.ico"})) != std::string::npos;
    const std::string icoFirst = Path({"tree", "sub", picFirst ? "pic.ico" : "again.ico"});
    const std::string expected =
        appFirst + "  0  app.dll - 1  x2  " + Hash({&img4, &img8, &img32}) + "\n" +
        appFirst + "  1  app.dll - 5  x2  " + Hash({&mono}) + "\n" +
        appFirst + "  3  app.dll - MAIN  x2  " + Hash({&img4, nullptr}) + "\n" +
        icoFirst + "  0  " + (picFirst ? "pic" : "again") + "  x2  " + Hash({&img8, &img32}) + "\n" +
        Path({"tree", "sub", "deep", "lib.icl"}) + "  0  lib.icl - 1  x1  " + Hash({&mono, &img8}) + "\n" +
        "6 files scanned, 9 icon groups found, 5 distinct\n";
    EXPECT_EQ(text.out, expected);

    const CliRun json = RunCliInProcess({"scan", root, "--distinct", "--json", "--mask", "40"});
    ASSERT_EQ(json.code, 0) << json.err;
    const Json groups = Json::parse(json.out);
    ASSERT_EQ(groups.size(), 2u);  // app.dll - 5 and lib.icl - 1: the mono ones
    std::vector<std::string> keys;
    for (auto it = groups[0].begin(); it != groups[0].end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (Names{"file", "kind", "index", "name", "resource", "classes", "display", "hash", "images",
                           "copies", "others"}));
    EXPECT_EQ(groups[0]["file"], appFirst);
    EXPECT_EQ(groups[0]["name"], "app.dll - 5");
    EXPECT_EQ(groups[0]["copies"], 2);
    EXPECT_EQ(groups[0]["others"], Json::parse("[{\"file\":" + Json(appCopy).dump() + ",\"index\":1}]"));
    EXPECT_EQ(groups[1]["copies"], 1);
    EXPECT_EQ(groups[1]["others"], Json::array());

    // Exported once each; a name filter chooses before groups are folded.
    const CliRun saved = RunCliInProcess({"scan", root, "--distinct", "--export", Path({"saved"})});
    ASSERT_EQ(saved.code, 0) << saved.err;
    const CliRun copies = RunCliInProcess({"scan", root, "--distinct", "--name", "again"});
    const std::string tail = "\n6 files scanned, 4 icon groups found, 4 distinct\n";
    ASSERT_GE(copies.out.size(), tail.size());
    EXPECT_EQ(copies.out.substr(copies.out.size() - tail.size()), tail) << copies.out;
    std::size_t exported = 0;
    tw::CreatePlatformFolderLister()->List(Path({"saved"}) + tw::PathSeparator(), [&](const tw::SFolderEntry&) {
        ++exported;
        return true;
    });
    EXPECT_EQ(exported, 5u);
}

// The icon view chooses from the groups a folder scan listed as the command line does: the
// same folder gives the same counts.
TEST_F(CliSelection, TheViewShowsAsManyGroupsAsTheCommandLineFinds)
{
    struct SRecord {
        tw::SGroupSummary summary;
        std::string label, path;
    };
    std::vector<SRecord> records;  // what a folder scan lists, every colour class checked
    tw::CFolderWalk(*tw::CreatePlatformFolderLister()).Run(root, [&](const std::string& path) {
        const tw::CGroupSource groups(path);
        tw::CGroupHasher hasher;
        for (std::int32_t i = 0; i < groups.Count(); ++i) {
            const auto group = groups.Read(i);
            if (tw::PassesColourFilter(*group, tw::kClassAll))
                records.push_back({tw::SummarizeGroup(*group, &hasher), groups.Info().GetGroupName(i), path});
        }
    });
    const struct {
        bool distinct;
        std::string name;
        std::int32_t size;
    } cases[] = {{false, "", 0}, {true, "", 0}, {true, "", 16}, {false, "AGAIN", 0}, {true, "again", 48}};
    for (const auto& c : cases) {
        tw::CShownGroups shown;
        shown.Choose(
            records.size(),
            [&](std::size_t i) { return tw::SListedGroup{records[i].summary, records[i].label, records[i].path}; },
            {c.distinct, c.name, {std::nullopt, c.size}});
        std::vector<std::string> args = {"scan", root};
        if (c.distinct)
            args.push_back("--distinct");
        if (!c.name.empty())
            args.insert(args.end(), {"--name", c.name});
        if (c.size)
            args.insert(args.end(), {"--size", std::to_string(c.size)});
        const std::string out = RunCliInProcess(args).out;
        const std::string count = std::to_string(shown.Count()) + (c.distinct ? " distinct\n" : " icon groups found\n");
        ASSERT_GE(out.size(), count.size());
        EXPECT_EQ(out.substr(out.size() - count.size()), count) << c.distinct << " " << c.name << " " << c.size;
    }
}

}  // namespace
}  // namespace twtest
