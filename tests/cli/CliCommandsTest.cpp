// The commands of tarnwick-cli run in-process on fixture files: list (text and JSON),
// export (one group, every group, numbered names), scan (walk order, mask, export), and
// the exit code with its one-line error for each way a command can fail.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <nlohmann/json.hpp>

#include "icon_engine/Sha256.h"
#include "extraction/FolderWalk.h"
#include "icon_engine/IcoFile.h"
#include "tests/cli/CliFixture.h"
#ifdef _WIN32
#include "tests/support/DeepFolder_win.h"
#endif
#include "tests/support/PngPixels.h"

namespace twtest {
namespace {

using Json = nlohmann::ordered_json;

// ordered_json keeps keys in insertion order, so the returned list lets a test check the order of
// the output's fields as well as their names.
std::vector<std::string> Keys(const Json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // The listing starts from the folder with a separator appended. The names are sorted so that
    // comparisons do not depend on the order in which the system lists them.
    tw::CreatePlatformFolderLister()->List(folder + tw::PathSeparator(), [&](const tw::SFolderEntry& entry) {
        names.push_back(entry.name);
        return true;
    });
    std::sort(names.begin(), names.end());
    return names;
}

// The file an export writes: the fixtures' directories store each image's planes and bit
// count, and the export repeats them.
Bytes IcoOf(const std::vector<const Bytes*>& images)
{
    tw::CIconGroup group;
    for (const Bytes* image : images) {
        tw::CIconImage copy(image->data(), static_cast<std::uint32_t>(image->size()));
        tw::SImageEntry entry;
        entry.known = true;
        // Offsets 12 and 14 of a BITMAPINFOHEADER hold biPlanes and biBitCount, both 16-bit.
        entry.planes = twtest::Get16(*image, 12);
        entry.bitCount = twtest::Get16(*image, 14);
        copy.SetEntry(entry);
        group.PushBack(copy);
    }
    return tw::BuildIcoFile(group);
}

using CliCommands = CliFiles;

TEST_F(CliCommands, ListJsonHasTheDocumentedShape)
{
    // Three inputs of three kinds. The output is a JSON array with one object per file, in
    // argument order.
    const CliRun run = RunCliInProcess({"list", "--json", app, lib, pic});
    ASSERT_EQ(run.code, 0) << run.err;
    const Json files = Json::parse(run.out);
    ASSERT_EQ(files.size(), 3u);
    using Keys_ = std::vector<std::string>;
    // These comparisons check the order of the keys as well as the keys themselves.
    EXPECT_EQ(Keys(files[0]), (Keys_{"file", "kind", "groups"}));
    EXPECT_EQ(Keys(files[0]["groups"][0]), (Keys_{"index", "name", "resource", "classes", "display", "hash", "images"}));
    EXPECT_EQ(Keys(files[0]["groups"][0]["images"][0]),
              (Keys_{"width", "height", "bpp", "colors", "size", "label", "sha256"}));

    // One row per group: its file and group position, the file kind, the group name, the resource
    // id (a number, a string for a named resource, 0 for the icon file), the classes, the display
    // value and the number of slots.
    const struct {
        std::size_t file, group;
        const char* kind;
        std::string name;
        Json resource;
        unsigned classes;
        Json display;
        std::size_t images;
    } cases[] = {
        {0, 0, "pe", "app.dll - 1", 1, 0x19, 1, 3},
        {0, 1, "pe", "app.dll - 5", 5, 0x40, 0, 1},
        {0, 2, "pe", "app.dll - 7", 7, 0, 0, 1},
        {0, 3, "pe", "app.dll - MAIN", "MAIN", 0x10, 0, 2},
        {1, 0, "ne", "lib.icl - 1", 1, 0x48, 1, 2},
        {2, 0, "ico", "pic", 0, 0x09, 0, 2},
    };
    for (const auto& c : cases) {
        const Json& file = files[c.file];
        const Json& group = file["groups"][c.group];
        EXPECT_EQ(file["kind"], c.kind) << c.name;
        EXPECT_EQ(group["index"], c.group) << c.name;
        EXPECT_EQ(group["name"], c.name);
        EXPECT_EQ(group["resource"], c.resource) << c.name;
        EXPECT_EQ(group["classes"], c.classes) << c.name;
        EXPECT_EQ(group["display"], c.display) << c.name;
        EXPECT_EQ(group["images"].size(), c.images) << c.name;
    }
    EXPECT_EQ(files[0]["file"], app);
    EXPECT_EQ(files[0]["groups"].size(), 4u);
    // The image MAIN names but the module lacks is an empty slot.
    EXPECT_TRUE(files[0]["groups"][3]["images"][1].is_null());
    const Json& big = files[0]["groups"][0]["images"][2];
    EXPECT_EQ(big["width"], 48);
    EXPECT_EQ(big["height"], 48);
    EXPECT_EQ(big["bpp"], 32);
    EXPECT_EQ(big["colors"], 1);
    EXPECT_EQ(big["size"], img32.size());
    EXPECT_EQ(big["label"], "48x48 - Win XP");
    // The hash is taken over the image's own bytes and given as CSha256::HexOf spells it.
    EXPECT_EQ(big["sha256"], tw::CSha256::HexOf(img32.data(), img32.size()));
}

TEST_F(CliCommands, ListTextShowsGroupsAndImages)
{
    const CliRun run = RunCliInProcess({"list", pic, lib});
    ASSERT_EQ(run.code, 0) << run.err;
    // An asterisk marks the image at the group's display position: pic has display 0 and stars its
    // first image, and lib.icl - 1 has display 1 and stars its second. Each line ends with the
    // image's byte count.
    const std::string expected = pic + ": ico, 1 group\n" +
                                 "  0  pic  2 images  classes 0x09\n"
                                 "    * 32x32 - 256  " + std::to_string(img8.size()) + " bytes\n" +
                                 "      48x48 - Win XP  " + std::to_string(img32.size()) + " bytes\n" +
                                 lib + ": ne, 1 group\n" +
                                 "  0  lib.icl - 1  2 images  classes 0x48\n"
                                 "      16x16 - Mono  " + std::to_string(mono.size()) + " bytes\n" +
                                 "    * 32x32 - 256  " + std::to_string(img8.size()) + " bytes\n";
    EXPECT_EQ(run.out, expected);
}

TEST_F(CliCommands, ExportWritesTheGroupsImagesAsIcoFiles)
{
    const std::string one = Path({"one.ico"});
    // The group is accepted both as "--group 0" and as "--group=3".
    ASSERT_EQ(RunCliInProcess({"export", app, "--group", "0", "-o", one}).code, 0);
    // Group 0 of app.dll holds img4, img8 and img32 in that order, and the written file keeps that
    // order.
    EXPECT_EQ(ReadBytesFromFile(one), IcoOf({&img4, &img8, &img32}));
    // Replaced when named again; the empty slot of MAIN gets no entry.
    ASSERT_EQ(RunCliInProcess({"export", app, "--group=3", "-o", one}).code, 0);
    EXPECT_EQ(ReadBytesFromFile(one), IcoOf({&img4}));
    ASSERT_EQ(RunCliInProcess({"export", lib, "--group", "0", "-o", one}).code, 0);
    EXPECT_EQ(ReadBytesFromFile(one), IcoOf({&mono, &img8}));
}

TEST_F(CliCommands, ExportAllNamesFilesAfterGroupsAndNeverOverwrites)
{
    const std::string out = Path({"out"});
    const CliRun first = RunCliInProcess({"export", app, "--all", "-o", out});
    ASSERT_EQ(first.code, 0) << first.err;
    const char sep = tw::PathSeparator();
    // One path is printed per written file, named "<group name>.ico" and given in group order.
    EXPECT_EQ(first.out, out + sep + "app.dll - 1.ico\n" + out + sep + "app.dll - 5.ico\n" + out + sep +
                             "app.dll - 7.ico\n" + out + sep + "app.dll - MAIN.ico\n");
    EXPECT_EQ(ReadBytesFromFile(out + sep + "app.dll - 5.ico"), IcoOf({&mono}));
    const CliRun second = RunCliInProcess({"export", pic, "--all", "-o", out});
    // The same export runs twice into one folder. The second run adds " (2)" instead of replacing,
    // and both files hold the same bytes.
    const CliRun third = RunCliInProcess({"export", pic, "--all", "-o", out});
    EXPECT_EQ(second.out, out + sep + "pic.ico\n");
    EXPECT_EQ(third.out, out + sep + "pic (2).ico\n");
    EXPECT_EQ(ReadBytesFromFile(out + sep + "pic (2).ico"), ReadBytesFromFile(out + sep + "pic.ico"));
    // Four files from app.dll, plus pic.ico and pic (2).ico.
    EXPECT_EQ(FilesIn(out).size(), 6u);
}

TEST_F(CliCommands, IdPicksTheGroupItsLabelShows)
{
    const std::string one = Path({"one.ico"});
    const struct {
        const char* id;
        const char* group;  // the same group by position
    } cases[] = {{"5", "1"}, {"MAIN", "3"}, {"main", "3"}, {"1", "0"}};
    for (const auto& c : cases) {
        ASSERT_EQ(RunCliInProcess({"export", app, "--id", c.id, "-o", one}).code, 0) << c.id;
        const Bytes byId = ReadBytesFromFile(one);
        ASSERT_EQ(RunCliInProcess({"export", app, "--group", c.group, "-o", one}).code, 0) << c.id;
        EXPECT_EQ(byId, ReadBytesFromFile(one)) << c.id;
    }
    // app.dll has groups at positions 0 to 3, but none has the id 4, and --id does not fall back
    // to positions.
    const CliRun missing = RunCliInProcess({"export", app, "--id", "4", "-o", one});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err, "tarnwick-cli: " + app + ": no group with the id or name 4\n");
}

TEST_F(CliCommands, ForceReplacesInsteadOfNumbering)
{
    const std::string out = Path({"out"});
    const char sep = tw::PathSeparator();
    ASSERT_TRUE(tw::MakeFolder(out));
    // A file already stands at the name the export will use.
    WriteBytesToFile(out + sep + "pic.ico", Bytes{1, 2, 3});
    const CliRun run = RunCliInProcess({"export", pic, "--all", "--force", "-o", out});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, out + sep + "pic.ico\n");
    EXPECT_EQ(ReadBytesFromFile(out + sep + "pic.ico"), IcoOf({&img8, &img32}));
    // Two images of one size in one run are still told apart.
    ASSERT_EQ(RunCliInProcess({"export", app, "--group", "0", "--png", "--force", "-o", out}).code, 0);
    // The second, identical run with --force replaces the three PNGs of the first run instead of
    // adding numbered ones. The folder therefore ends with those three files and pic.ico.
    ASSERT_EQ(RunCliInProcess({"export", app, "--group", "0", "--png", "--force", "-o", out}).code, 0);
    EXPECT_EQ(FilesIn(out), (std::vector<std::string>{"app.dll - 1-32x32 (2).png", "app.dll - 1-32x32.png",
                                                      "app.dll - 1-48x48.png", "pic.ico"}));
}

TEST_F(CliCommands, PngWritesEveryImageOfTheGroups)
{
    const std::string out = Path({"png"});
    const char sep = tw::PathSeparator();
    const CliRun run = RunCliInProcess({"export", app, "--group", "0", "--png", "-o", out});
    ASSERT_EQ(run.code, 0) << run.err;
    // PNG names are "<group name>-<width>x<height>.png"; the group's second 32x32 image gets "
    // (2)".
    EXPECT_EQ(run.out, out + sep + "app.dll - 1-32x32.png\n" + out + sep + "app.dll - 1-32x32 (2).png\n" + out +
                           sep + "app.dll - 1-48x48.png\n");
    RgbaPixels pixels;
    ASSERT_TRUE(DecodeRgbaPng(ReadBytesFromFile(out + sep + "app.dll - 1-48x48.png"), pixels));
    EXPECT_EQ(pixels.width, 48u);
    EXPECT_EQ(pixels.height, 48u);

    // Every readable image of every group: 3 + 1 + 1 + 1 (MAIN's second image is missing).
    const std::string all = Path({"all"});
    ASSERT_EQ(RunCliInProcess({"export", app, "--all", "--png", "-o", all}).code, 0);
    EXPECT_EQ(FilesIn(all).size(), 6u);
}

TEST_F(CliCommands, CursorsAreListedAndExportedWithTheirHotspots)
{
    // A cursor resource is its hotspot, then the image.
    Bytes cursor(4 + mono.size());
    Put16(cursor, 0, 5);
    Put16(cursor, 2, 9);
    std::copy(mono.begin(), mono.end(), cursor.begin() + 4);
    Bytes directory = MakeGroupDirectory({{1, &cursor}});
    Put16(directory, 6, 16);      // wWidth
    Put16(directory, 6 + 2, 32);  // wHeight, doubled as a cursor group stores it
    const std::string module = Path({"cursors.dll"});
    // Resource type 1 is RT_CURSOR and 12 is RT_GROUP_CURSOR. The icon group added beside them
    // checks that --cursors lists only cursor groups.
    WriteBytesToFile(module, CPeBuilder()
                                 .AddResource(1, 1, cursor)
                                 .AddResource(12, "HAND", directory)
                                 .AddIcon(2, img8)
                                 .AddGroup(3, {2})
                                 .Build());

    const CliRun list = RunCliInProcess({"list", "--cursors", module});
    ASSERT_EQ(list.code, 0) << list.err;
    // The listed size is 16x16, half the height the group stores.
    EXPECT_EQ(list.out, module + ": pe, 1 group\n  0  cursors.dll - HAND  1 image  classes 0x40\n"
                                 "    * 16x16 - Mono  " + std::to_string(mono.size()) + " bytes\n");
    // app.dll holds only icon groups, so asking for cursors fails.
    EXPECT_EQ(RunCliInProcess({"list", "--cursors", app}).err, "tarnwick-cli: " + app + ": no cursor group\n");

    const std::string cur = Path({"hand.cur"});
    ASSERT_EQ(RunCliInProcess({"export", module, "--cursors", "--id", "HAND", "-o", cur}).code, 0);
    const Bytes file = ReadBytesFromFile(cur);
    // The file is a 6-byte header, one 16-byte entry, then the image without its 4 hotspot bytes.
    ASSERT_EQ(file.size(), 6 + 16 + mono.size());
    EXPECT_EQ(Get16(file, 2), 2) << "a cursor file";
    EXPECT_EQ(file[6], 16);
    // Width and height both read 16; the doubled height of the group entry has been halved.
    EXPECT_EQ(file[7], 16);
    // In a .cur entry, the fields an .ico uses for planes and bit count hold the hotspot.
    EXPECT_EQ(Get16(file, 6 + 4), 5) << "hotspot x";
    EXPECT_EQ(Get16(file, 6 + 6), 9) << "hotspot y";
    EXPECT_EQ(Get32(file, 6 + 8), cursor.size()) << "the byte count the group states";
    // The image starts at 22 = 6 + 16, right after the one entry.
    EXPECT_EQ(Bytes(file.begin() + 22, file.end()), mono);

    // A .cur file is a cursor source of its own, whose images can be saved as PNG files.
    const CliRun again = RunCliInProcess({"list", "--cursors", cur});
    EXPECT_EQ(again.code, 0) << again.err;
    ASSERT_EQ(RunCliInProcess({"export", cur, "--cursors", "--all", "--png", "-o", Path({"pngs"})}).code, 0);
    // The PNG is named after the .cur file, without its extension.
    EXPECT_EQ(FilesIn(Path({"pngs"})), std::vector<std::string>{"hand-16x16.png"});
}

class CliScan : public CliFiles {
protected:
    void SetUp() override
    {
        CliFiles::SetUp();
        root = MakeScanTree();
    }
    std::string root;
};

TEST_F(CliScan, KeepsGroupsWhoseClassesShareABitWithTheMask)
{
    const struct {
        const char* mask;
        // Masks are read as hex, with or without "0x": "40" keeps classes 0x40 and 0x48, "0x08"
        // keeps 0x19, 0x09 and 0x48, and "4" matches none. Even without a mask, app.dll - 7, whose
        // classes are 0, is left out.
        std::vector<std::string> groups;  // names, in walk order
    } cases[] = {
        {nullptr, {"app.dll - 1", "app.dll - 5", "app.dll - MAIN", "pic", "lib.icl - 1"}},
        {"40", {"app.dll - 5", "lib.icl - 1"}},
        {"0x08", {"app.dll - 1", "pic", "lib.icl - 1"}},
        {"4", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"scan", root, "--json"};
        if (c.mask)
            args.insert(args.end(), {"--mask", c.mask});
        const CliRun run = RunCliInProcess(args);
        ASSERT_EQ(run.code, 0) << run.err;
        std::vector<std::string> names;
        for (const Json& file : Json::parse(run.out))
            for (const Json& group : file["groups"])
                names.push_back(group["name"]);
        EXPECT_EQ(names, c.groups) << (c.mask ? c.mask : "all");
    }
    const CliRun text = RunCliInProcess({"scan", root});
    // The text output ends with a summary. note.txt is counted among the 4 files scanned but never
    // named.
    const std::string summary = "4 files scanned, 5 icon groups found\n";
    ASSERT_GE(text.out.size(), summary.size());
    EXPECT_EQ(text.out.substr(text.out.size() - summary.size()), summary);
    EXPECT_EQ(text.out.find(Path({"tree", "sub", "note.txt"})), std::string::npos);
}

TEST_F(CliScan, ProgressLineOnlyWhenAskedFor)
{
    std::ostringstream out, err;
    // The final true asks for progress, which is written to err.
    ASSERT_EQ(tw::RunCli({"scan", root, "--json"}, out, err, true), 0);
    // One update per file, on one line; the order within sub/ is the system's.
    const std::string progress = err.str(), last = "\r4 files scanned, 5 groups found\n";
    // app.dll is walked first and yields 3 groups; the order of the files after it is not fixed.
    // One carriage return is written per file, 4 in all.
    EXPECT_EQ(progress.rfind("\r1 files scanned, 3 groups found\r2 files scanned, ", 0), 0u) << progress;
    EXPECT_EQ(std::count(progress.begin(), progress.end(), '\r'), 4);
    ASSERT_GE(progress.size(), last.size());
    EXPECT_EQ(progress.substr(progress.size() - last.size()), last);
    // Without the progress flag nothing reaches err.
    EXPECT_TRUE(RunCliInProcess({"scan", root, "--json"}).err.empty());
}

TEST_F(CliScan, ExportSavesEveryKeptGroup)
{
    const std::string out = Path({"saved"});
    // Mask "18" keeps groups sharing a bit with 0x18: app.dll - 1 (0x19), MAIN (0x10), pic (0x09)
    // and lib.icl - 1 (0x48), but not app.dll - 5 (0x40).
    const CliRun run = RunCliInProcess({"scan", root, "--mask", "18", "--export", out});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(FilesIn(out), (std::vector<std::string>{"app.dll - 1.ico", "app.dll - MAIN.ico", "lib.icl - 1.ico",
                                                      "pic.ico"}));
    EXPECT_EQ(ReadBytesFromFile(Path({"saved", "pic.ico"})), IcoOf({&img8, &img32}));

    // Mask "40" keeps app.dll - 5, with one 16x16 image, and lib.icl - 1, with one image of 16x16
    // and one of 32x32.
    const CliRun pngs = RunCliInProcess({"scan", root, "--mask", "40", "--export", Path({"pngs"}), "--png"});
    ASSERT_EQ(pngs.code, 0) << pngs.err;
    EXPECT_EQ(FilesIn(Path({"pngs"})), (std::vector<std::string>{"app.dll - 5-16x16.png", "lib.icl - 1-16x16.png",
                                                                 "lib.icl - 1-32x32.png"}));
}

#ifndef _WIN32
// A chain of folders below parent, built and removed through descriptors, whose full path is
// longer than the system lets a path be.
class CTooDeepFolder {
public:
    explicit CTooDeepFolder(const std::string& parent) : name_(200, 'd')
    {
        fds_.push_back(open(parent.c_str(), O_RDONLY | O_DIRECTORY));
        // Each level adds the name and a separator, 201 characters, until the length passes
        // PATH_MAX. With PATH_MAX at 4096 and a 50-character parent, that takes 21 levels and ends
        // at 4271. Each level is made and opened relative to the descriptor above it, since its
        // full path may already be too long for path calls.
        for (std::size_t length = parent.size(); length <= PATH_MAX; length += name_.size() + 1) {
            mkdirat(fds_.back(), name_.c_str(), 0700);
            fds_.push_back(openat(fds_.back(), name_.c_str(), O_RDONLY | O_DIRECTORY));
        }
    }
    ~CTooDeepFolder()
    {
        // Deepest level first: each folder's descriptor is closed, then the folder is removed
        // through its parent's descriptor. fds_[0] is the parent itself and is only closed.
        for (std::size_t i = fds_.size() - 1; i > 0; --i) {
            close(fds_[i]);
            unlinkat(fds_[i - 1], name_.c_str(), AT_REMOVEDIR);
        }
        close(fds_[0]);
    }

private:
    std::string name_;
    std::vector<int> fds_;
};

TEST_F(CliScan, EntriesSkippedForAnErrorAreNamedAndFailTheScan)
{
    // The chain is placed under tree/sub, so the walk meets it among the other files.
    const CTooDeepFolder deep(Path({"tree", "sub"}));
    const CliRun run = RunCliInProcess({"scan", root, "--json"});
    EXPECT_EQ(run.code, 1);
    // One line for the folder past the limit; the files around it are still scanned.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // This is the text strerror gives for ENAMETOOLONG.
    EXPECT_NE(run.err.find(": File name too long\n"), std::string::npos) << run.err;
    // app.dll, pic and lib.icl are still listed.
    EXPECT_EQ(Json::parse(run.out).size(), 3u);
}
#else
TEST_F(CliScan, FoldersDeeperThanTheAnsiCallsGoAreNamedAndFailTheScan)
{
    // far.ico holds pic's bytes but lies past the limit, so it is not among the three files
    // listed.
    const CDeepFolder deep(Path({"tree", "sub"}), "far.ico", ReadBytesFromFile(pic));
    const CliRun run = RunCliInProcess({"scan", root, "--json"});
    EXPECT_EQ(run.code, 1);
    // One line for the first folder past the limit; the files around it are still scanned.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // 259 is MAX_PATH minus the terminating NUL.
    EXPECT_NE(run.err.find(": the path is longer than 259 characters\n"), std::string::npos) << run.err;
    EXPECT_EQ(Json::parse(run.out).size(), 3u);
}
#endif

TEST_F(CliCommands, ExitCodesAndErrorLines)
{
    const std::string missing = Path({"missing.dll"});
    // Usage errors exit with 2 and failures with 1. err and out are compared as prefixes, since
    // some messages end in text from the system.
    const struct {
        std::vector<std::string> args;
        int code;
        std::string err;  // the start of the error output
        std::string out;
    } cases[] = {
        {{"list", app}, 0, "", ""},
        {{"list", app, note}, 1, "tarnwick-cli: " + note + ": not a module, 16-bit library or icon file\n", ""},
        {{"list", missing}, 1, "tarnwick-cli: " + missing + ": ", ""},
        {{"list", emptyIco}, 1, "tarnwick-cli: " + emptyIco + ": no icon image in the icon file\n", ""},
        {{"list", "--json", note}, 1, "tarnwick-cli: " + note, "[\n{\"file\":"},
        {{"export", app, "--group", "4", "-o", Path({"x.ico"})}, 1,
         "tarnwick-cli: " + app + ": no group 4 (the file has 4)\n", ""},
        {{"export", app, "--group", "0", "-o", Path({"no", "x.ico"})}, 1,
         "tarnwick-cli: " + Path({"no", "x.ico"}) + ": cannot be written\n", ""},
        {{"export", note, "--all", "-o", Path({"out"})}, 1, "tarnwick-cli: " + note, ""},
        {{"scan", missing}, 1, "tarnwick-cli: " + missing + ": not a folder\n", ""},
        {{"frobnicate"}, 2, "tarnwick-cli: unknown command 'frobnicate'\nTry 'tarnwick-cli --help'.\n", ""},
        {{"list"}, 2, "tarnwick-cli: list needs at least one FILE\n", ""},
        {{"--version"}, 0, "", "tarnwick-cli 1.9\n"},
        {{"scan", "--help"}, 0, "", "Usage:\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCliInProcess(c.args);
        // Each row is labelled by its command and last argument.
        const std::string what = c.args.front() + " " + c.args.back();
        EXPECT_EQ(run.code, c.code) << what << "\n" << run.err;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << what;
        // An empty expected err also requires an empty actual err, which the prefix check alone
        // would not.
        EXPECT_EQ(run.err.empty(), c.err.empty()) << what;
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out) << what;
        // One line per failure.
        EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 2) << what;
    }
}

}  // namespace
}  // namespace twtest

namespace twtest {
namespace {

// Files that are damaged, odd or not files at all: each fails with one line that names the
// file and the reason, or is listed with its name kept on its line; nothing is overwritten.
TEST_F(CliCommands, DamagedAndOddFilesFailWithTheirReason)
{
    Bytes noImage = MakeIcoFile({img8});
    Put32(noImage, 6 + 12, 0xFFFFFF00u);  // the only image lies past the end
    const std::string broken = Path({"broken.ico"});
    WriteBytesToFile(broken, noImage);
    const std::string huge = Path({"huge.ico"});
    WriteBytesToFile(huge, MakeOverBudgetIcoFile());
    const std::string kept = Path({"kept.ico"});
    // kept is a copy of pic that the failing exports name as their output; it must still equal pic
    // at the end.
    WriteBytesToFile(kept, ReadBytesFromFile(pic));

    const struct {
        std::vector<std::string> args;
        int code;
        std::string err;
    } cases[] = {
        {{"export", broken, "--group", "0", "-o", kept}, 1, "tarnwick-cli: " + kept + ": the group has no readable image\n"},
        {{"export", broken, "--all", "-o", Path({"all"})}, 1,
         "tarnwick-cli: " + Path({"all", "broken.ico"}) + ": the group has no readable image\n"},
        {{"list", huge}, 1, "tarnwick-cli: " + huge + ": holds more icon data than one file may\n"},
        {{"export", huge, "--group", "0", "-o", kept}, 1, "tarnwick-cli: " + huge + ": holds more"},
        {{"export", huge, "--all", "-o", Path({"huge-all"})}, 1, "tarnwick-cli: " + huge + ": holds more"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCliInProcess(c.args);
        const std::string what = c.args.front() + " " + c.args.back();
        EXPECT_EQ(run.code, c.code) << what << "\n" << run.err;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << what;
    }
    EXPECT_EQ(ReadBytesFromFile(kept), ReadBytesFromFile(pic));
    // is_empty throws for a path that does not exist, so this check also requires the --all run to
    // have created the folder.
    EXPECT_TRUE(std::filesystem::is_empty(Path({"huge-all"}))) << "nothing of a file past its budget is written";
    // The broken file is still listed; its one slot holds no readable image.
    EXPECT_NE(RunCliInProcess({"list", broken}).out.find("  0  broken  0 images (1 slot)  classes 0x00\n"),
              std::string::npos);
}

#ifndef _WIN32
TEST_F(CliCommands, PosixNamesKeepBackslashesAndControlsStayOnTheirLine)
{
    // The file name holds a quote, a backslash and a newline.
    const std::string odd = Path({"q\"uo\\te\nx.dll"});
    WriteBytesToFile(odd, ReadBytesFromFile(app));
    const CliRun run = RunCliInProcess({"list", odd});
    ASSERT_EQ(run.code, 0) << run.err;
    // The newline in the name is printed as \x0a, and the quote and backslash are kept.
    EXPECT_NE(run.out.find("  0  q\"uo\\te\\x0ax.dll - 1  3 images"), std::string::npos) << run.out;
    // A raw newline would add a line to the 12 expected: one for the file, four for the groups,
    // and 3, 1, 1 and 2 for their slots.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1 + 4 + 3 + 1 + 1 + 2);

    const std::string pipe = Path({"pipe.dll"});
    // A FIFO exists but is not a regular file.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const CliRun fifo = RunCliInProcess({"list", pipe});
    EXPECT_EQ(fifo.code, 1);
    EXPECT_EQ(fifo.err, "tarnwick-cli: " + pipe + ": not a regular file\n");
}
#endif

#ifdef _WIN32
TEST_F(CliCommands, ASocketIsNoRegularFile)
{
    // The X display the Wine tests draw on listens on a Unix socket, seen through Z:.
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY of ":1.0" gives "1.0", and the screen number after the dot is cut, giving the
    // socket "Z:\tmp\.X11-unix\X1".
    const std::string number = display && display[0] == ':' ? std::string(display + 1) : std::string();
    const std::string socket = "Z:\\tmp\\.X11-unix\\X" + number.substr(0, number.find('.'));
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA(socket.c_str(), &found);
    // The test is skipped when there is no DISPLAY or its socket cannot be found.
    if (number.empty() || search == INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "no X display socket";
    FindClose(search);
    const CliRun run = RunCliInProcess({"list", socket});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "tarnwick-cli: " + socket + ": not a regular file\n");
}
#endif

// An output that is there and is not a regular file is left alone; a link is followed and
// the file it leads to replaced.
TEST_F(CliCommands, ExportReplacesOnlyRegularFiles)
{
    const std::string folder = Path({"taken"});
    ASSERT_TRUE(tw::MakeFolder(folder));
    std::vector<std::string> refused = {folder};
#ifdef _WIN32
    for (const char* device : {"NUL", "nul.ico", "COM1", "lpt9.ico", "\\\\.\\NUL"})
        refused.push_back(device[0] == '\\' || !std::strchr(device, '.') ? device : Path({device}));
#else
    const std::string pipe = Path({"pipe.ico"}), toPipe = Path({"to-pipe.ico"}), nowhere = Path({"nowhere.ico"});
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(symlink(pipe.c_str(), toPipe.c_str()), 0);
    // A dangling link: following it would create missing.ico.
    ASSERT_EQ(symlink(Path({"missing.ico"}).c_str(), nowhere.c_str()), 0);
    refused.insert(refused.end(), {pipe, toPipe, nowhere});
#endif
    for (const std::string& output : refused) {
        const CliRun run = RunCliInProcess({"export", app, "--group", "0", "-o", output});
        EXPECT_EQ(run.code, 1) << output;
        EXPECT_EQ(run.err, "tarnwick-cli: " + output + ": not a regular file\n") << output;
    }
    // The refused folder is still a folder and still empty.
    EXPECT_EQ(tw::GetPathKind(folder), tw::EPathKind::kFolder);
    EXPECT_TRUE(FilesIn(folder).empty());
#ifdef _WIN32
    const std::vector<std::string> files = FilesIn(dir.Path());
    // No file named nul.ico appears in the test folder.
    EXPECT_EQ(std::count(files.begin(), files.end(), "nul.ico"), 0);
#else
    struct stat info;
    EXPECT_TRUE(lstat(pipe.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
    EXPECT_TRUE(lstat(toPipe.c_str(), &info) == 0 && S_ISLNK(info.st_mode));
    // The dangling link did not lead to a file being created.
    EXPECT_EQ(tw::GetPathKind(Path({"missing.ico"})), tw::EPathKind::kMissing);

    const std::string file = Path({"file.ico"}), link = Path({"link.ico"});
    WriteBytesToFile(file, ReadBytesFromFile(pic));
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    // Group 1 of app.dll is app.dll - 5, with one mono image. The link stays a link, and the file
    // behind it receives the new bytes.
    ASSERT_EQ(RunCliInProcess({"export", app, "--group", "1", "-o", link}).code, 0);
    EXPECT_TRUE(lstat(link.c_str(), &info) == 0 && S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadBytesFromFile(file), IcoOf({&mono}));
#endif
}

}  // namespace
}  // namespace twtest
