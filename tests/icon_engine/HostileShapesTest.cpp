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

constexpr std::uint32_t kMany = 0xFFFF;

// A group directory of count entries that all name icon id 1.
Bytes SharedGroupDirectory(std::uint32_t count, std::uint32_t imageSize)
{
    Bytes dir(6 + 14 * std::size_t{count}, 0);
    Put16(dir, 2, 1);
    Put16(dir, 4, static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        Put32(dir, 6 + 14 * i + 8, imageSize);
        Put16(dir, 6 + 14 * i + 12, 1);
    }
    return dir;
}

// A module whose RT_GROUP_ICON type lists groups entries that all lead to one directory
// (named, they all share one 65535-character name), beside a single RT_ICON with id 1.
Bytes SharedModule(std::uint32_t groups, bool named, const Bytes& groupData, const Bytes& icon)
{
    Bytes r;
    const auto reserve = [&r](std::size_t n) {
        const std::size_t at = r.size();
        r.resize(at + n, 0);
        return static_cast<std::uint32_t>(at);
    };
    const std::uint32_t root = reserve(32), iconType = reserve(24), iconLang = reserve(24);
    const std::uint32_t groupType = reserve(16 + 8 * std::size_t{groups}), groupLang = reserve(24);
    const std::uint32_t iconEntry = reserve(16), groupEntry = reserve(16);
    const std::uint32_t name = named ? reserve(2 + 2 * std::size_t{kMany}) : 0;
    const std::uint32_t iconAt = reserve(icon.size()), groupAt = reserve(groupData.size());
    std::copy(icon.begin(), icon.end(), r.begin() + iconAt);
    std::copy(groupData.begin(), groupData.end(), r.begin() + groupAt);
    if (named) {
        Put16(r, name, static_cast<std::uint16_t>(kMany));
        for (std::size_t i = 0; i < kMany; ++i)
            Put16(r, name + 2 + 2 * i, 'N');
    }
    Put16(r, root + 14, 2);
    Put32(r, root + 16, kRtIcon), Put32(r, root + 20, 0x80000000u | iconType);
    Put32(r, root + 24, kRtGroupIcon), Put32(r, root + 28, 0x80000000u | groupType);
    Put16(r, iconType + 14, 1);
    Put32(r, iconType + 16, 1), Put32(r, iconType + 20, 0x80000000u | iconLang);
    Put16(r, iconLang + 14, 1);
    Put32(r, iconLang + 20, iconEntry);
    Put16(r, groupType + (named ? 12 : 14), static_cast<std::uint16_t>(groups));
    for (std::uint32_t i = 0; i < groups; ++i) {
        Put32(r, groupType + 16 + 8 * i, named ? 0x80000000u | name : i + 1);
        Put32(r, groupType + 20 + 8 * i, 0x80000000u | groupLang);
    }
    Put16(r, groupLang + 14, 1);
    Put32(r, groupLang + 20, groupEntry);
    Put32(r, iconEntry, twtest::kPeResourceRva + iconAt), Put32(r, iconEntry + 4, static_cast<std::uint32_t>(icon.size()));
    Put32(r, groupEntry, twtest::kPeResourceRva + groupAt);
    Put32(r, groupEntry + 4, static_cast<std::uint32_t>(groupData.size()));
    return twtest::MakePeAroundResources(std::move(r));
}

// A 16-bit library of 65535 group resources that all lead to one directory of 65535 entries,
// beside 65535 icon resources.
Bytes SharedLibrary(const Bytes& icon)
{
    constexpr std::size_t kTable = 0x80, kShift = 6;
    const std::size_t tableBytes = 2 + 2 * (8 + 12 * std::size_t{kMany}) + 2;
    const std::size_t groupAt = (kTable + tableBytes + 63) / 64 * 64;
    const Bytes dir = SharedGroupDirectory(kMany, static_cast<std::uint32_t>(icon.size()));
    const std::size_t iconAt = (groupAt + dir.size() + 63) / 64 * 64;
    Bytes b(iconAt + icon.size(), 0);
    Put16(b, 0, 0x5A4D);
    Put32(b, 0x3C, 0x40);
    Put16(b, 0x40, 0x454E);
    Put16(b, 0x40 + 0x24, kTable - 0x40);
    Put16(b, 0x40 + 0x26, static_cast<std::uint16_t>(kTable - 0x40 + tableBytes));
    Put16(b, kTable, kShift);
    std::size_t at = kTable + 2;
    for (const std::uint16_t type : {std::uint16_t{0x8003}, std::uint16_t{0x800E}}) {
        Put16(b, at, type);
        Put16(b, at + 2, static_cast<std::uint16_t>(kMany));
        at += 8;
        for (std::uint32_t k = 0; k < kMany; ++k, at += 12) {
            Put16(b, at, static_cast<std::uint16_t>((type == 0x8003 ? iconAt : groupAt) >> kShift));
            Put16(b, at + 6, static_cast<std::uint16_t>(0x8000 | (k + 1)));
        }
    }
    std::copy(dir.begin(), dir.end(), b.begin() + static_cast<std::ptrdiff_t>(groupAt));
    std::copy(icon.begin(), icon.end(), b.begin() + static_cast<std::ptrdiff_t>(iconAt));
    return b;
}

TEST(HostileShapes, CostStaysBoundedByTheFileSize)
{
    const Bytes big = twtest::MakeBitmapImage(512, 512, 32);    // about 1 MB
    const Bytes medium = twtest::MakeBitmapImage(128, 128, 32);  // about 64 KB
    const Bytes small = twtest::MakeBitmapImage(16, 16, 4);
    Bytes sharedIco(6 + 16 * std::size_t{kMany}, 0);
    Put16(sharedIco, 2, 1);
    Put16(sharedIco, 4, static_cast<std::uint16_t>(kMany));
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
         [&] { return SharedModule(1, false, SharedGroupDirectory(kMany, 0), medium); }},
        {"65535 named groups sharing one 65535-character name", "names.dll",
         [&] { return SharedModule(kMany, true, SharedGroupDirectory(1, 0), small); }},
        {"65535 group ids sharing one directory of 65535 entries", "ids.dll",
         [&] { return SharedModule(kMany, false, SharedGroupDirectory(kMany, 0), small); }},
        {"16-bit library of 65535 groups on one directory of 65535 icons", "lib.icl",
         [&] { return SharedLibrary(small); }},
    };
    const twtest::CTempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File(c.name);
        const Bytes file = c.make();
        twtest::WriteBytesToFile(path, file);

        const CFileIconInfo info(path);
        CFileGroupReader reader(info);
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
        EXPECT_TRUE(reader.IsOverLimit());
        EXPECT_LE(slots, kMaxSlotsPerFile);
        EXPECT_LE(mostHeld, file.size());
    }
}

}  // namespace
}  // namespace tw
