// Exported icon and cursor files against icoutils' wrestool, which extracts the same groups
// from the same modules: for every group of every module Wine installs, both write the same
// bytes; and the images of a few of them as PNG against icotool's. wrestool's files run on past the last image by as many bytes as the group directory
// has, whatever its buffer held there (often zeros, not always); ours end after the last image.
#include "icon_engine/FileGroupReader.h"
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/IcoFile.h"
#include "icon_engine/png/PngFile.h"
#include "tests/support/IconFixtures.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace tw {
namespace {

namespace fs = std::filesystem;

const char kWineModules[] = "/usr/lib/i386-linux-gnu/wine/i386-windows";

bool HaveWrestool()
{
    return std::system("wrestool --version >/dev/null 2>&1") == 0;
}

// wrestool names what it extracts <file>_<type>_<name>_<language>.<ext>.
fs::path PeerFile(const fs::path& folder, const std::string& module, int type, const CResourceName& name)
{
    const std::string prefix =
        module + "_" + std::to_string(type) + "_" + (name.IsId() ? std::to_string(name.Id()) : name.Name()) + "_";
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            return entry.path();
    }
    return {};
}

bool SameUpToPadding(const std::vector<std::uint8_t>& ours, const std::vector<std::uint8_t>& peer,
                     std::uint32_t slots)
{
    return peer.size() == ours.size() + 6 + 14 * slots && std::equal(ours.begin(), ours.end(), peer.begin());
}

struct SAgreement {
    int groups = 0;
    std::vector<std::string> differing;
};

SAgreement CompareWithPeer(EGroupKind kind)
{
    SAgreement result;
    const int type = kind == EGroupKind::kCursor ? 12 : 14;
    std::vector<fs::path> modules;
    for (const auto& entry : fs::directory_iterator(kWineModules))
        modules.push_back(entry.path());
    std::sort(modules.begin(), modules.end());
    for (const fs::path& module : modules) {
        const CFileIconInfo info(module.string(), kind);
        if (info.GetSourceKind() != CFileIconInfo::SourceKind::kModule || info.GetGroupCount() == 0)
            continue;
        twtest::CTempDir peer;
        const std::string command = "wrestool -x -t " + std::to_string(type) + " -o '" + peer.Path() + "/' '" +
                                    module.string() + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0) {
            result.differing.push_back(module.filename().string() + ": wrestool failed");
            continue;
        }
        CFileGroupReader reader(info);
        for (std::int32_t i = 0; i < info.GetGroupCount(); ++i) {
            ++result.groups;
            const fs::path expected = PeerFile(peer.Path(), module.filename().string(), type, *info.GetResourceName(i));
            const auto group = reader.Read(i);
            if (expected.empty() || !group ||
                !SameUpToPadding(BuildIcoFile(*group), twtest::ReadBytesFromFile(expected.string()),
                                 group->GetImageCount()))
                result.differing.push_back(info.GetGroupName(i));
        }
    }
    return result;
}

class PeerTool : public testing::TestWithParam<EGroupKind> {};

TEST_P(PeerTool, FilesMatchWrestoolForEveryGroupOfWinesModules)
{
    if (!fs::exists(kWineModules) || !HaveWrestool())
        GTEST_SKIP() << "needs Wine's modules and icoutils";
    const SAgreement agreement = CompareWithPeer(GetParam());
    // Wine's user32, comctl32, ole32, riched20 and wordpad hold 38 cursor groups.
    EXPECT_GE(agreement.groups, GetParam() == EGroupKind::kCursor ? 38 : 200);
    EXPECT_TRUE(agreement.differing.empty()) << agreement.differing.size() << " differ, first "
                                             << agreement.differing.front();
}

INSTANTIATE_TEST_SUITE_P(IconsAndCursors, PeerTool, testing::Values(EGroupKind::kIcon, EGroupKind::kCursor));

// icotool -x writes image n (from 1) of a.ico as a_<n>_<w>x<h>x<depth>.png.
fs::path IcotoolImage(const fs::path& folder, std::uint32_t n)
{
    const std::string prefix = "a_" + std::to_string(n) + "_";
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            return entry.path();
    }
    return {};
}

TEST(PeerTool, PngImagesHaveIcotoolsPixels)
{
    if (!fs::exists(kWineModules) || std::system("icotool --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs Wine's modules and icoutils";
    int images = 0, bitmaps = 0;
    std::vector<std::string> differing;
    for (const char* name : {"user32.dll", "comctl32.dll", "comdlg32.dll", "winecfg.exe"}) {
        const CFileIconInfo info(std::string(kWineModules) + "/" + name);
        CFileGroupReader reader(info);
        for (std::int32_t i = 0; i < info.GetGroupCount(); ++i) {
            const auto group = reader.Read(i);
            twtest::CTempDir dir;
            twtest::WriteBytesToFile(dir.File("a.ico"), BuildIcoFile(*group));
            ASSERT_EQ(std::system(("cd '" + dir.Path() + "' && icotool -x a.ico 2>/dev/null").c_str()), 0);
            for (std::uint32_t k = 0; k < group->GetImageCount(); ++k) {
                const CIconImage& image = group->GetImage(k);
                std::vector<std::uint8_t> ours;
                twtest::RgbaPixels mine, theirs;
                ++images;
                bitmaps += image.IsPng() ? 0 : 1;
                const auto peer = twtest::ReadBytesFromFile(IcotoolImage(dir.Path(), k + 1).string());
                // PNG frames (some with a palette) are copied by both; bitmaps are compared as pixels.
                const bool same = BuildPngFile(image, ours) &&
                                  (image.IsPng() ? ours == peer
                                                 : twtest::DecodeRgbaPng(ours, mine) &&
                                                       twtest::DecodeRgbaPng(peer, theirs) && mine == theirs);
                if (!same)
                    differing.push_back(info.GetGroupName(i) + " image " + std::to_string(k));
            }
        }
    }
    EXPECT_GT(bitmaps, 100);
    EXPECT_GT(images, bitmaps);
    EXPECT_TRUE(differing.empty()) << differing.size() << " differ, first " << differing.front();
}

}  // namespace
}  // namespace tw
