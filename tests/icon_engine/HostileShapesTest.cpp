// Small files whose directories point into each other: many entries naming one image, one
// name or one directory. Reading every group of such a file must cost a bounded multiple of
// its size, and a file that names more than one file may reads as damaged.
#include "icon_engine/FileGroupReader.h"
#include "icon_engine/ReadBudget.h"
#include "tests/support/IconFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace tw {
namespace {

using twtest::Bytes;
using twtest::Put16;
using twtest::Put32;

// 0xFFFF is the largest count a 16-bit field holds, used for every entry count below.
constexpr std::uint32_t kMany = 0xFFFF;

TEST(HostileShapes, CostStaysBoundedByTheFileSize)
{
    const Bytes big = twtest::MakeBitmapImage(512, 512, 32);    // about 1 MB
    const Bytes medium = twtest::MakeBitmapImage(128, 128, 32);  // about 64 KB
    const Bytes small = twtest::MakeBitmapImage(16, 16, 4);
    // The .ico is a 6-byte header plus 65535 directory entries of 16 bytes; the type field at 2 is
    // set to 1 and the count at 4 to 65535.
    Bytes sharedIco(6 + 16 * std::size_t{kMany}, 0);
    Put16(sharedIco, 2, 1);
    Put16(sharedIco, 4, static_cast<std::uint16_t>(kMany));
    // Every entry gives the size of big and the offset where the directory ends, so all of them
    // name the one image appended right after it.
    for (std::size_t i = 0; i < kMany; ++i) {
        Put32(sharedIco, 6 + 16 * i + 8, static_cast<std::uint32_t>(big.size()));
        Put32(sharedIco, 6 + 16 * i + 12, static_cast<std::uint32_t>(sharedIco.size()));
    }
    sharedIco.insert(sharedIco.end(), big.begin(), big.end());

    const struct {
        const char* what;
        const char* name;
        std::function<Bytes()> make;
    } cases[] = {
        {"65535 .ico entries on one 1 MB image", "shared.ico", [&] { return sharedIco; }},
        {"a group of 65535 entries on one 64 KB icon", "group.dll",
         [&] { return twtest::MakeSharedGroupsModule(1, false, twtest::MakeSharedGroupDirectory(kMany, 0), medium); }},
        {"65535 named groups sharing one 65535-character name", "names.dll",
         [&] { return twtest::MakeSharedGroupsModule(kMany, true, twtest::MakeSharedGroupDirectory(1, 0), small); }},
        {"65535 group ids sharing one directory of 65535 entries", "ids.dll",
         [&] { return twtest::MakeSharedGroupsModule(kMany, false, twtest::MakeSharedGroupDirectory(kMany, 0), small); }},
        {"16-bit library of 65535 groups on one directory of 65535 icons", "lib.icl",
         [&] { return twtest::MakeSharedGroupsLibrary(small); }},
    };
    const twtest::CTempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File(c.name);
        const Bytes file = c.make();
        twtest::WriteBytesToFile(path, file);

        const CFileIconInfo info(path);
        CFileGroupReader reader(info);
        // Images are counted by data pointer within each group, so a reader sharing one buffer
        // across slots stays within the file size, while a copy per slot would make mostHeld grow
        // far beyond it.
        std::uint64_t slots = 0, mostHeld = 0;
        for (std::int32_t i = 0; i < info.GetGroupCount(); ++i) {
            const auto group = reader.Read(i);
            ASSERT_TRUE(group);
            std::set<const std::uint8_t*> distinct;
            std::uint64_t held = 0;
            for (std::uint32_t k = 0; k < group->GetImageCount(); ++k) {
                const CIconImage& image = group->GetImage(k);
                if (!image.IsEmpty() && distinct.insert(image.Data()).second)
                    held += image.Size();
            }
            slots += group->GetImageCount();
            mostHeld = std::max(mostHeld, held);
        }
        // Each shape must reach the reader's limits and be reported as over them, while the slots
        // read stay within kMaxSlotsPerFile and no group holds more distinct bytes than the file
        // has.
        EXPECT_TRUE(reader.IsOverLimit());
        EXPECT_LE(slots, kMaxSlotsPerFile);
        EXPECT_LE(mostHeld, file.size());
    }
}

}  // namespace
}  // namespace tw
