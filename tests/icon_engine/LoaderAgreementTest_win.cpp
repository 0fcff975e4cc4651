// The platform loader (what Tarnwick.exe uses) and the file reader (what the native build
// uses) must give the same groups, names and image bytes for every module.
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/PeResourceModule.h"
#include "icon_engine/win/ResourceModule_win.h"
#include "tests/support/IconFixtures.h"

#include <windows.h>

#include <algorithm>

#include <gtest/gtest.h>

namespace tw {
namespace {

using twtest::Bytes;

// Folder listed by EveryModuleWineShips; the test is skipped where it cannot be listed.
const char kWineModules[] = "Z:\\usr\\lib\\i386-linux-gnu\\wine\\i386-windows\\";

// Empty when both agree, otherwise what differs first.
std::string Disagreement(const std::string& path)
{
    // Win32ResourceLoader reads through the platform and FileResourceLoader reads the file. Both
    // are asked the same questions in the same order, and the first difference found is named.
    const CFileIconInfo platform(path, &Win32ResourceLoader());
    const CFileIconInfo file(path, &FileResourceLoader());
    if (platform.GetSourceKind() != file.GetSourceKind())
        return "source kind";
    if (platform.GetGroupIds() != file.GetGroupIds())
        return "group ids";
    if (platform.GetGroupNames() != file.GetGroupNames())
        return "group names";
    for (std::int32_t i = 0; i < platform.GetGroupCount(); ++i) {
        if (platform.GetGroupName(i) != file.GetGroupName(i))
            return "name of group " + std::to_string(i);
        const auto a = platform.CreateGroup(i);
        const auto b = file.CreateGroup(i);
        // A group that neither loader can create counts as agreement; one null and one not is a
        // difference.
        if (!a || !b) {
            if (a || b)
                return "group " + std::to_string(i) + " read by one only";
            continue;
        }
        if (*a != *b)
            return "images of group " + platform.GetGroupName(i);
    }
    return std::string();
}

TEST(LoaderAgreement, EveryModuleWineShips)
{
    WIN32_FIND_DATAA found;
    HANDLE find = ::FindFirstFileA((std::string(kWineModules) + "*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "Wine's modules are not visible at " << kWineModules;
    int files = 0, withGroups = 0;
    // continue inside a do-while jumps to the FindNextFileA condition, so skipping a folder still
    // moves on to the next entry.
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const std::string path = std::string(kWineModules) + found.cFileName;
        EXPECT_EQ(Disagreement(path), "") << path;
        ++files;
        // Counted with the file reader only, since both readers already had to agree on this file.
        withGroups += CFileIconInfo(path, &FileResourceLoader()).GetGroupCount() > 0 ? 1 : 0;
    } while (::FindNextFileA(find, &found));
    ::FindClose(find);
    std::printf("%d files, %d with groups\n", files, withGroups);
    // The lower bounds fail a folder that was found but nearly empty, where agreement would prove
    // little.
    EXPECT_GT(files, 100);
    EXPECT_GT(withGroups, 10);
}

TEST(LoaderAgreement, Fixtures)
{
    const Bytes a = twtest::MakeBitmapImage(16, 16, 4, 1);
    const Bytes b = twtest::MakeBitmapImage(32, 32, 32, 2);
    const Bytes png = twtest::MakePngImage(256, 256, 8, 6, 3);
    // Each fixture is a case the two loaders could read differently: ids and names added out of
    // order, a group naming a missing icon, a size-0 icon in the middle, one icon id in two
    // languages, a library built by CNeBuilder, and a file that is no module.
    const std::pair<const char*, Bytes> fixtures[] = {
        {"mixed.dll", twtest::CPeBuilder()
                          .AddIcon(1, a)
                          .AddIcon(2, b)
                          .AddIcon(3, png)
                          .AddGroup(7, {1, 2, 3})
                          .AddGroup(2, {2})
                          .AddGroup("ZEBRA", {1})
                          .AddGroup("APP", {3, 1})
                          .Build()},
        {"holes.dll", twtest::CPeBuilder().AddIcon(1, a).AddIcon(3, b).AddGroup(1, {1, 2, 3}).Build()},
        {"cut.dll", twtest::CPeBuilder().AddIcon(1, a).AddIcon(2, {}).AddIcon(3, b).AddGroup(1, {1, 2, 3}).Build()},
        {"lang.dll", twtest::CPeBuilder().AddIcon(1, a, 0x0407).AddIcon(1, b, 0).AddGroup(1, {1}).Build()},
        {"library.icl", twtest::CNeBuilder().AddIcon(1, a).AddIcon(2, b).AddGroup({1, 2}).AddGroup({2}).Build()},
        {"plain.dll", Bytes(600, 'x')},
        // Names as another resource compiler may leave them: in small letters, and with
        // characters the code page lacks (U+0081) or upper-cases to another (U+00FF).
        {"names.dll",
         twtest::CPeBuilder().AddIcon(1, a).AddIcon(2, b).AddGroup("plain", {1, 2}).AddGroup("\xff", {2}).AddGroup(
             "\x81X", {1}).AddGroup("PLAIN", {1}).Build()},
    };
    twtest::CTempDir dir;
    for (const auto& [name, bytes] : fixtures) {
        const std::string path = dir.File(name);
        twtest::WriteBytesToFile(path, bytes);
        EXPECT_EQ(Disagreement(path), "") << name;
    }
    const CFileIconInfo mixed(dir.File("mixed.dll"), &Win32ResourceLoader());
    // Ids come sorted (2 before 7) and names sorted (APP before ZEBRA), whatever order they were
    // added in. Index 1 is id 7 with its three images.
    EXPECT_EQ(mixed.GetGroupIds(), (std::vector<std::uint16_t>{2, 7}));
    EXPECT_EQ(mixed.GetGroupNames(), (std::vector<TStdStr>{"APP", "ZEBRA"}));
    EXPECT_EQ(mixed.CreateGroup(1)->GetImageCount(), 3u);
    // The size-0 icon 2 ends group 1 after its first image.
    EXPECT_EQ(CFileIconInfo(dir.File("cut.dll"), &Win32ResourceLoader()).CreateGroup(0)->GetImageCount(), 1u);
    EXPECT_EQ(CFileIconInfo(dir.File("library.icl"), &Win32ResourceLoader()).GetGroupCount(), 2);
    const CFileIconInfo names(dir.File("names.dll"), &Win32ResourceLoader());
    // Four groups: the two spellings of plain are kept apart.
    ASSERT_EQ(names.GetGroupCount(), 4);
    std::vector<std::uint32_t> counts;
    for (std::int32_t i = 0; i < names.GetGroupCount(); ++i)
        counts.push_back(names.CreateGroup(i)->GetImageCount());
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{1, 2, 1, 1}));  // PLAIN, plain, ?X, \xff
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// A data entry whose size runs past the top of the address space: both readers leave the
// slot empty, and neither tries to copy gigabytes.
TEST(LoaderAgreement, SizesThatWrapTheAddressSpaceReadAsMissing)
{
    const Bytes image = twtest::MakeBitmapImage(16, 16, 4);
    const Bytes other = twtest::MakeBitmapImage(32, 32, 8);
    const Bytes good = twtest::CPeBuilder().AddIcon(1, image).AddIcon(2, other).AddGroup(1, {1, 2}).Build();
    // Locates the image's bytes in the file and turns that file offset into an RVA. The resource
    // section starts at kPeResourceRva in memory and at kPeResourceFileOffset in the file.
    const auto at = std::search(good.begin(), good.end(), image.begin(), image.end()) - good.begin();
    const std::uint32_t rva = twtest::kPeResourceRva + static_cast<std::uint32_t>(at) - twtest::kPeResourceFileOffset;
    std::size_t entry = 0;
    // A data entry holds the RVA followed by the size. The scan steps by 4 through the section and
    // stops at the first matching pair, leaving entry at 0 if none matches.
    for (std::size_t i = twtest::kPeResourceFileOffset; i + 8 <= good.size() && !entry; i += 4) {
        if (twtest::Get32(good, i) == rva && twtest::Get32(good, i + 4) == image.size())
            entry = i;
    }
    ASSERT_NE(entry, 0u);
    const twtest::CTempDir dir;
    // Either size, added to the entry's RVA, passes 2^32.
    for (const std::uint32_t size : {0xFFFFFFFFu, 0xFFFFF000u}) {
        Bytes damaged = good;
        twtest::Put32(damaged, entry + 4, size);
        const std::string path = dir.File("wrap.dll");
        twtest::WriteBytesToFile(path, damaged);
        // Each loader must keep two slots, leave slot 0 empty and still read icon 2 in full.
        for (const IResourceLoader* loader : {&Win32ResourceLoader(), &FileResourceLoader()}) {
            const CFileIconInfo info(path, loader);
            const std::unique_ptr<CIconGroup> group = info.CreateGroup(0);
            ASSERT_TRUE(group) << size;
            ASSERT_EQ(group->GetImageCount(), 2u) << size;
            EXPECT_TRUE(group->GetImage(0).IsEmpty()) << size;
            EXPECT_EQ(group->GetImage(1).Size(), other.size()) << size;
        }
    }
}

}  // namespace
}  // namespace tw
