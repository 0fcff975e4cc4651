// The readers over the real modules Wine installs on this machine.
#include "icon_engine/ColourClass.h"
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/IcoFile.h"
#include "tests/support/IconFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tw {
namespace {

#ifdef _WIN32
// The Windows build reaches the same host folder through the Z: drive path, while other builds
// read it directly.
const char kWineModules[] = "Z:\\usr\\lib\\i386-linux-gnu\\wine\\i386-windows\\";
#else
const char kWineModules[] = "/usr/lib/i386-linux-gnu/wine/i386-windows/";
#endif

TEST(SystemLibrary, EveryGroupOfShell32SurvivesExportByteForByte)
{
    const std::string path = std::string(kWineModules) + "shell32.dll";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "Wine's shell32.dll is not installed";
    const CFileIconInfo info(path);
    // Wine's shell32 must be recognised as a module with more than 100 icon groups, and each group
    // name begins with the file name followed by " - ".
    ASSERT_EQ(info.GetSourceKind(), CFileIconInfo::SourceKind::kModule);
    ASSERT_GT(info.GetGroupCount(), 100);
    EXPECT_EQ(info.GetGroupName(0).rfind("shell32.dll - ", 0), 0u);

    // Every group is exported over the same temporary file and read back as an ICO, which must
    // equal the group built in memory, so the export has to reproduce each image exactly.
    twtest::CTempDir dir;
    const std::string target = dir.File("group.ico");
    bool sawPng = false;
    for (std::int32_t i = 0; i < info.GetGroupCount(); ++i) {
        const auto group = info.CreateGroup(i);
        ASSERT_TRUE(group);
        ASSERT_GT(group->GetImageCount(), 0u) << info.GetGroupName(i);
        ASSERT_TRUE(info.ExportGroup(i, target));
        ASSERT_EQ(*ReadIcoFile(target), *group) << info.GetGroupName(i);
        for (std::uint32_t k = 0; k < group->GetImageCount(); ++k) {
            const CIconImage& image = group->GetImage(k);
            // RGBA frames are 32-bit images; grey with alpha gives 16 bits per pixel.
            if (image.IsPng() && image.Data()[24] == 8 && image.Data()[25] == 6) {
                sawPng = true;
                // The label for these frames is fixed text, whatever group they come from.
                EXPECT_EQ(FormatImageLabel(image), "256x256 - Win XP");
            }
        }
    }
    // Without this check the test would also pass if no group carried an RGBA PNG frame at all.
    EXPECT_TRUE(sawPng) << "current system libraries carry PNG frames";
}

}  // namespace
}  // namespace tw
