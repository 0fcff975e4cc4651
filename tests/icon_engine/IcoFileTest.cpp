/*
 * Tests the ICO reader, writer and file helpers. ReadIcoBytes and ReadIcoFile turn fixture bytes
 * into a CIconGroup and report a ReadStatus, while BuildIcoFile and WriteIcoFile go the other way.
 * TemporaryPathFor, NameInUse and CIcoFileBatch cover how targets are replaced on disk. Damaged
 * inputs come from patching single fields of a good file with twtest::Put16 and Put32. The offsets
 * follow the ICO layout: a 6-byte header (reserved, type, count) and 16-byte directory entries,
 * each with its size at +8 and its offset at +12. Each test builds its own bytes or temporary
 * folder, so they share only the read-only kImages.
 */
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/IcoFile.h"
#include "tests/support/IconFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tw {
namespace {

using twtest::Bytes;

CIconImage ImageOf(const Bytes& bytes)
{
    return CIconImage(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

std::unique_ptr<CIconGroup> ReadBytes(const Bytes& file, ReadStatus* status = nullptr)
{
    return ReadIcoBytes(CMemoryByteSource(file), status);
}

// Three images of different kinds and sizes, in this order; the read tests compare slot i with
// kImages[i].
const std::vector<Bytes> kImages = {twtest::MakeBitmapImage(16, 16, 4, 1), twtest::MakeBitmapImage(32, 32, 8, 2),
                                    twtest::MakePngImage(256, 256, 8, 6, 3)};

TEST(IcoFile, ReadsImagesInDirectoryOrder)
{
    // Every fixture layout, reversed or not and with file type 1 or 2, must give the images back
    // in kImages order.
    for (bool reversed : {false, true}) {
        for (std::uint16_t type : {1, 2}) {
            ReadStatus status;
            const auto group = ReadBytes(twtest::MakeIcoFile(kImages, {type, reversed}), &status);
            EXPECT_EQ(status, ReadStatus::kOk);
            ASSERT_EQ(group->GetImageCount(), 3u);
            for (std::uint32_t i = 0; i < 3; ++i)
                EXPECT_EQ(group->GetImage(i), ImageOf(kImages[i])) << i;
        }
    }
}

TEST(IcoFile, DamagedFilesKeepWhatTheyHold)
{
    const Bytes good = twtest::MakeIcoFile(kImages);
    struct Case {
        const char* what;
        Bytes file;
        std::uint32_t slots;
        std::vector<bool> filled;
        ReadStatus status;
    };
    Bytes beyondEnd = good;
    // Entry i's fields sit at 6 + 16 * i. This is entry 1's offset field; pointing it 10 bytes
    // before the end makes that image run off the file, so only slot 1 is expected empty.
    twtest::Put32(beyondEnd, 6 + 16 + 12, static_cast<std::uint32_t>(good.size()) - 10);  // second image runs off
    Bytes hugeSize = good;
    // Entry 0's size field, far larger than the file: slot 0 is dropped while entries 1 and 2 are
    // still read.
    twtest::Put32(hugeSize, 6 + 8, 0xFFFFFFF0u);
    Bytes hugeOffset = good;
    // Entry 0's offset field, pointing past the file, with the same outcome as the huge size.
    twtest::Put32(hugeOffset, 6 + 12, 0xFFFFFFF0u);
    Bytes manyEntries = good;
    // idCount at offset 4. With 65535 entries the directory cannot fit in the file, and the
    // expectation is that even the three real entries stay empty while the slot count stays 65535.
    twtest::Put16(manyEntries, 4, 0xFFFF);
    // A bad entry empties only its own slot, and the status is kBadFormat whenever anything was
    // dropped. A header cut to 5 bytes gives no slots. A directory cut inside its second entry (6
    // + 16 + 8 = 30 bytes) keeps the 3 slots its count promises but fills none.
    const Case cases[] = {
        {"idCount 0", twtest::MakeIcoFile({}), 0, {}, ReadStatus::kOk},
        {"shorter than the header", Bytes(good.begin(), good.begin() + 5), 0, {}, ReadStatus::kBadFormat},
        {"directory cut after one entry", Bytes(good.begin(), good.begin() + 6 + 16 + 8), 3, {false, false, false},
         ReadStatus::kBadFormat},
        {"second image beyond the end", beyondEnd, 3, {true, false, true}, ReadStatus::kBadFormat},
        {"size larger than the file", hugeSize, 3, {false, true, true}, ReadStatus::kBadFormat},
        {"offset beyond the file", hugeOffset, 3, {false, true, true}, ReadStatus::kBadFormat},
        // The entries past the real directory would be pixel data taken for entries.
        {"idCount far beyond the directory", manyEntries, 0xFFFF, {false, false, false}, ReadStatus::kBadFormat},
    };
    for (const Case& c : cases) {
        ReadStatus status;
        const auto group = ReadBytes(c.file, &status);
        // Placed before the expectations so every failure is labelled with its case.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(status, c.status);
        // ASSERT ends the case before slots that do not exist are indexed.
        ASSERT_EQ(group->GetImageCount(), c.slots);
        for (std::size_t i = 0; i < c.filled.size(); ++i)
            EXPECT_EQ(!group->GetImage(static_cast<std::uint32_t>(i)).IsEmpty(), c.filled[i]) << i;
    }
}

TEST(IcoFile, MissingFileGivesAnEmptyGroup)
{
    ReadStatus status;
    // A missing file still gives a non-null group, with no slots and kIoError.
    const auto group = ReadIcoFile("no/such/folder/x.ico", &status);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetImageCount(), 0u);
    EXPECT_EQ(status, ReadStatus::kIoError);
}

TEST(IcoFile, WritesTheDocumentedLayout)
{
    // 744, 2216 and 9640 bytes: 32x32 at 4 and 8 bits, 48x48 at 32 bits.
    CIconGroup group;
    for (const Bytes& image : {twtest::MakeBitmapImage(32, 32, 4), twtest::MakeBitmapImage(32, 32, 8),
                               twtest::MakeBitmapImage(48, 48, 32)})
        group.PushBack(ImageOf(image));
    // The offsets below depend on these sizes, so they are checked first.
    ASSERT_EQ(group.GetImage(0).Size(), 744u);
    ASSERT_EQ(group.GetImage(1).Size(), 2216u);
    ASSERT_EQ(group.GetImage(2).Size(), 9640u);

    const Bytes file = BuildIcoFile(group);
    // Worked layout: the header (6) plus 3 entries of 16 gives 54 for the first image. Then 54 +
    // 744 = 798, 798 + 2216 = 3014, and 3014 + 9640 = 12654 is the file size.
    ASSERT_EQ(file.size(), 12654u);
    // Header fields: reserved 0, type 1, count 3.
    EXPECT_EQ(twtest::Get16(file, 0), 0);
    EXPECT_EQ(twtest::Get16(file, 2), 1);
    EXPECT_EQ(twtest::Get16(file, 4), 3);
    const struct {
        std::uint8_t width, height, colours;
        std::uint32_t size, offset;
    } entries[] = {{32, 32, 16, 744, 54}, {32, 32, 0, 2216, 798}, {48, 48, 0, 9640, 3014}};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t at = 6 + 16 * i;
        EXPECT_EQ(file[at], entries[i].width);
        EXPECT_EQ(file[at + 1], entries[i].height);
        EXPECT_EQ(file[at + 2], entries[i].colours);
        EXPECT_EQ(file[at + 3], 0);
        EXPECT_EQ(twtest::Get32(file, at + 4), 0u) << "planes and bit count stay 0";
        EXPECT_EQ(twtest::Get32(file, at + 8), entries[i].size);
        EXPECT_EQ(twtest::Get32(file, at + 12), entries[i].offset);
    }
    // The last image's bytes lie unchanged from its offset to the end of the file.
    EXPECT_EQ(Bytes(file.begin() + 3014, file.end()), twtest::MakeBitmapImage(48, 48, 32));
}

TEST(IcoFile, EntryFieldsForLargeAndShallowImages)
{
    // A side of 256, or a side over 255 even beside a small one (20x300), makes width and height
    // both 0. The colour byte is 2 or 4 for 1 and 2 bits, including a 1-bit grey PNG, and 0 for 24
    // bits and for the PNG frames.
    const struct {
        Bytes image;
        std::uint8_t width, height, colours;
    } cases[] = {
        {twtest::MakePngImage(256, 256), 0, 0, 0},      {twtest::MakeBitmapImage(256, 256, 32), 0, 0, 0},
        {twtest::MakeBitmapImage(16, 16, 1), 16, 16, 2}, {twtest::MakeBitmapImage(16, 16, 2), 16, 16, 4},
        {twtest::MakeBitmapImage(24, 24, 24), 24, 24, 0}, {twtest::MakePngImage(16, 16, 1, 0), 16, 16, 2},
        {twtest::MakeBitmapImage(20, 300, 8), 0, 0, 0},
    };
    for (const auto& c : cases) {
        CIconGroup group;
        group.PushBack(ImageOf(c.image));
        const Bytes file = BuildIcoFile(group);
        EXPECT_EQ(file[6], c.width);
        EXPECT_EQ(file[7], c.height);
        EXPECT_EQ(file[8], c.colours);
    }
}

TEST(IcoFile, ExportRepeatsThePlanesAndBitCountTheSourceStores)
{
    // Directories whose planes and bit count (3 and 7) differ from the image's header: the
    // exported entry has the directory's values, as the source stores them.
    const Bytes image = twtest::MakeBitmapImage(32, 32, 8);
    // In a group directory the first entry also starts at 6, with planes at +4 and bit count at
    // +6, so the same offsets patch the module's directory and the ICO file.
    Bytes directory = twtest::MakeGroupDirectory({{1, &image}});
    twtest::Put16(directory, 6 + 4, 3);
    twtest::Put16(directory, 6 + 6, 7);
    Bytes ico = twtest::MakeIcoFile({image});
    twtest::Put16(ico, 6 + 4, 3);
    twtest::Put16(ico, 6 + 6, 7);
    twtest::CTempDir dir;
    const std::string module = dir.File("app.dll"), icon = dir.File("app.ico"), out = dir.File("out.ico");
    twtest::WriteBytesToFile(module,
                             twtest::CPeBuilder().AddIcon(1, image).AddResource(kRtGroupIcon, 1, directory).Build());
    twtest::WriteBytesToFile(icon, ico);
    // BuildIcoFile writes 0 into these fields (see WritesTheDocumentedLayout), but ExportGroup
    // must carry the source's 3 and 7, whether the source is a module or an ICO file.
    for (const std::string& source : {module, icon}) {
        ASSERT_TRUE(CFileIconInfo(source).ExportGroup(0, out)) << source;
        const Bytes file = twtest::ReadBytesFromFile(out);
        EXPECT_EQ(twtest::Get16(file, 6 + 4), 3) << source;
        EXPECT_EQ(twtest::Get16(file, 6 + 6), 7) << source;
        EXPECT_EQ(file[6 + 2], 0) << "the colour count still comes from the image";
    }
}

TEST(IcoFile, EmptySlotsGetNoEntryAndAnEmptyGroupGivesAHeader)
{
    CIconGroup group;
    // Resize(1) leaves one empty slot ahead of the image. It gets no entry, so the count is 1 and
    // the image reads back at index 0.
    group.Resize(1);
    group.PushBack(ImageOf(kImages[1]));
    const Bytes file = BuildIcoFile(group);
    EXPECT_EQ(twtest::Get16(file, 4), 1);
    EXPECT_EQ(ReadBytes(file)->GetImage(0), ImageOf(kImages[1]));
    // An empty group still gives the 6-byte header: reserved 0, type 1, count 0, little-endian.
    EXPECT_EQ(BuildIcoFile(CIconGroup()), (Bytes{0, 0, 1, 0, 0, 0}));
}

TEST(IcoFile, WriteReplacesTheFileAndReadsBackByteForByte)
{
    twtest::CTempDir dir;
    const std::string path = dir.File("out.ico");
    // A 100000-byte file of other bytes already stands at the target, and the second write
    // replaces the file the first one made.
    twtest::WriteBytesToFile(path, Bytes(100000, 0xAB));
    CIconGroup group;
    for (const Bytes& image : kImages)
        group.PushBack(ImageOf(image));
    ASSERT_TRUE(WriteIcoFile(group, path));
    ASSERT_TRUE(WriteIcoFile(group, path));
    EXPECT_EQ(*ReadIcoFile(path), group);
    // Only out.ico may remain in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "no temporary file left";
}

TEST(IcoFile, FailedWriteLeavesTheOldFileAndNoTemporary)
{
    twtest::CTempDir dir;
    CIconGroup group;
    group.PushBack(ImageOf(kImages[0]));
    // The target is a folder that holds a file: the new file cannot take its place.
    const std::string blocked = dir.File("blocked.ico");
    // A non-empty folder at the target name blocks the replacement.
    std::filesystem::create_directory(blocked);
    twtest::WriteBytesToFile(dir.File("blocked.ico/keep.txt"), Bytes{1, 2, 3});
    EXPECT_FALSE(WriteIcoFile(group, blocked));
    EXPECT_EQ(twtest::ReadBytesFromFile(dir.File("blocked.ico/keep.txt")), (Bytes{1, 2, 3}));
    // A target whose folder does not exist fails as well.
    EXPECT_FALSE(WriteIcoFile(group, dir.File("missing/out.ico")));
    // Only the blocked folder remains, so neither failed write left a temporary beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(IcoFile, TemporaryNamesStayWithinThePathLimitWheneverTheTargetDoes)
{
    // Reports every name as free, so each case gets the first name tried.
    const auto free = [](const std::string&) { return false; };
    const struct {
        std::size_t folder, name;  // lengths, the folder's with its separator
        std::size_t temporary;     // length of the temporary's path
    } cases[] = {
        {10, 5, 10 + 15},      // room enough: "~tw" + eight hex digits + ".tmp"
        {250, 5, 259},         // nine left below the limit: "~" + eight digits
        {254, 5, 259},         // five left: "~" + four digits
        {258, 1, 259},         // one left: a single digit
        {290, 10, 290 + 15},   // a target past the limit gains nothing from a short name
    };
    for (const auto& c : cases) {
        // Worked case: folder 258 (257 'd' plus '/') and name 1 give a 259-character target. The
        // temporary keeps the folder and has room for one digit, so it is 259 long and still
        // differs from the target.
        const std::string target = std::string(c.folder - 1, 'd') + "/" + std::string(c.name, 'n');
        const std::string temporary = TemporaryPathFor(target, free);
        EXPECT_EQ(temporary.size(), c.temporary) << c.folder << " + " << c.name;
        // The temporary keeps the target's folder part unchanged.
        EXPECT_EQ(temporary.substr(0, c.folder), target.substr(0, c.folder));
        EXPECT_NE(temporary, target);
    }
}

TEST(IcoFile, TemporaryNamesInUseAreSkipped)
{
    twtest::CTempDir dir;
    std::vector<std::string> asked;
    // Records every path asked about and reports the first three as taken.
    const auto firstThreeTaken = [&asked](const std::string& path) {
        asked.push_back(path);
        return asked.size() <= 3;
    };
    const std::string temporary = TemporaryPathFor(dir.File("out.ico"), firstThreeTaken);
    // The fourth name is the first free one, and it is the one returned.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(temporary, asked.back());
    // When every name tried is taken, the result is an empty string.
    EXPECT_EQ(TemporaryPathFor(dir.File("out.ico"), [](const std::string&) { return true; }), "");

    // Whatever is at a name takes it, a folder or a link that leads nowhere as much as a file.
    twtest::WriteBytesToFile(dir.File("file"), Bytes{1});
    std::filesystem::create_directory(dir.File("folder"));
    EXPECT_TRUE(NameInUse(dir.File("file")));
    EXPECT_TRUE(NameInUse(dir.File("folder")));
    EXPECT_FALSE(NameInUse(dir.File("missing")));
    std::error_code linkError;
    // create_symlink can fail on some systems, so the dangling-link check runs only when the link
    // was made.
    std::filesystem::create_symlink(dir.File("missing"), dir.File("dangling"), linkError);
    if (!linkError) {
        EXPECT_TRUE(NameInUse(dir.File("dangling")));
    }
}

// Nothing is written for a group without a readable image (a slot of 1 to 15 bytes counts as
// empty), and the files of a batch appear only when it is committed.
TEST(IcoFile, WritesOnlyReadableImagesAndBatchesAppearTogether)
{
    twtest::CTempDir dir;
    CIconGroup unreadable;
    unreadable.Resize(2);
    // Slot 0 is empty and slot 1 holds 15 bytes, one short of a bitmap header, so no slot is
    // readable.
    unreadable.GetImage(1).Assign(kImages[0].data(), 15);
    const std::string kept = dir.File("kept.ico");
    twtest::WriteBytesToFile(kept, Bytes{7});
    TStdStr reason;
    // The write is refused and the target keeps its single byte; the reason string is filled in.
    EXPECT_FALSE(WriteIcoFile(unreadable, kept, &reason));
    EXPECT_EQ(reason, "the group has no readable image");
    EXPECT_EQ(twtest::ReadBytesFromFile(kept), Bytes{7});

    CIconGroup group = unreadable;
    group.PushBack(ImageOf(kImages[1]));
    // The empty and short slots are left out when building, so the file reads back like an ICO
    // holding only kImages[1].
    EXPECT_EQ(*ReadIcoBytes(CMemoryByteSource(BuildIcoFile(group))), *ReadIcoBytes(CMemoryByteSource(
                                                                          twtest::MakeIcoFile({kImages[1]}))));
    {
        CIcoFileBatch batch;
        EXPECT_TRUE(batch.Add(group, dir.File("a.ico")));
        EXPECT_TRUE(batch.Add(group, dir.File("b.ico")));
        // Add checks each group and target at once: an unreadable group and a missing folder are
        // refused here, not at Commit.
        EXPECT_FALSE(batch.Add(unreadable, dir.File("c.ico")));
        EXPECT_FALSE(batch.Add(group, dir.File("missing/d.ico")));
        EXPECT_TRUE(batch.IsPending(dir.File("b.ico")));
        // Nothing reaches the disk before Commit.
        EXPECT_FALSE(std::filesystem::exists(dir.File("a.ico")));
        std::vector<TStdStr> failed;
        // Commit returns the written paths in the order they were added, and failed stays empty.
        EXPECT_EQ(batch.Commit(&failed), (std::vector<TStdStr>{dir.File("a.ico"), dir.File("b.ico")}));
        EXPECT_TRUE(failed.empty());
        // Added after Commit and never committed; when the batch is destroyed, no never.ico may
        // appear, as the file count below checks.
        EXPECT_TRUE(batch.Add(group, dir.File("never.ico")));
    }
    EXPECT_EQ(twtest::ReadBytesFromFile(dir.File("a.ico")), BuildIcoFile(group));
    // kept.ico, a.ico, b.ico: no temporary and nothing uncommitted is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
}

TEST(IcoFile, FileIconInfoTreatsAnIcoPathAsOneGroupWithoutOpeningIt)
{
    // The path does not exist, yet its .ICO extension alone makes it one group named after the
    // file without the extension, for any index.
    const CFileIconInfo info("/no/such/dir/Folder Icon.ICO");
    EXPECT_EQ(info.GetSourceKind(), CFileIconInfo::SourceKind::kIconFile);
    EXPECT_EQ(info.GetGroupCount(), 1);
    EXPECT_EQ(info.GetGroupName(0), "Folder Icon");
    EXPECT_EQ(info.GetGroupName(5), "Folder Icon");
    ASSERT_TRUE(info.CreateGroup(0));
    // CreateGroup gives a non-null, empty group for a file that cannot be opened.
    EXPECT_EQ(info.CreateGroup(0)->GetImageCount(), 0u);

    // Only a last path part ending in .ico counts, in any letter case and with backslash
    // separators too.
    EXPECT_FALSE(IsIconFilePath("icons/ico"));
    EXPECT_FALSE(IsIconFilePath("a.icon"));
    EXPECT_FALSE(IsIconFilePath("dir.ico/file"));
    EXPECT_TRUE(IsIconFilePath("C:\\x\\a.Ico"));

    twtest::CTempDir dir;
    const std::string path = dir.File("app.ico");
    twtest::WriteBytesToFile(path, twtest::MakeIcoFile(kImages));
    const CFileIconInfo real(path);
    const auto group = real.CreateGroup(0);
    ASSERT_EQ(group->GetImageCount(), 3u);
    const std::string copy = dir.File("copy.ico");
    EXPECT_TRUE(real.ExportGroup(0, copy));
    // The exported copy reads back equal to the group read from the original.
    EXPECT_EQ(*ReadIcoFile(copy), *group);
}

}  // namespace
}  // namespace tw
