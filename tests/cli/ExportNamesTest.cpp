// Names of exported files: safe for both file systems, and never the name of a file that
// is already there.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "cli/CliPlatform.h"
#include "extraction/ExportNames.h"

namespace tw {
namespace {

TEST(ExportNames, SafeFileName)
{
    const struct {
        const char* name;
        const char* safe;
    } cases[] = {
        {"shell32.dll - 3", "shell32.dll - 3"},
        {"app.exe - MAINICON", "app.exe - MAINICON"},
        {"a<b>c:d\"e/f\\g|h?i*j", "a_b_c_d_e_f_g_h_i_j"},
        {"tab\there", "tab_here"},
        {"trailing. . ", "trailing"},
        {"...", "icon"},
        {"", "icon"},
        {"con", "_con"},
        {"NUL.txt", "_NUL.txt"},
        {"COM1", "_COM1"},
        {"COM10", "COM10"},
        {"console", "console"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFileName(c.name), c.safe) << c.name;
    EXPECT_EQ(SafeFileName(TStdStr(300, 'n')).size(), 120u);
}

TEST(ExportNames, FreeIcoPathNumbersClashes)
{
    const char sep = PathSeparator();
    const TStdStr folder = testing::TempDir() + "tw_names_" + std::to_string(std::time(nullptr));
    ASSERT_TRUE(MakeFolder(folder));
    const TStdStr first = FreeIcoPath(folder, "app.exe - 1");
    EXPECT_EQ(first, folder + sep + "app.exe - 1.ico");
    std::ofstream(first.c_str()) << "x";
    const TStdStr second = FreeIcoPath(folder + sep, "app.exe - 1");
    EXPECT_EQ(second, folder + sep + "app.exe - 1 (2).ico");
    std::ofstream(second.c_str()) << "x";
    EXPECT_EQ(FreeIcoPath(folder, "app.exe - 1"), folder + sep + "app.exe - 1 (3).ico");
    EXPECT_EQ(FreeIcoPath(folder, "other"), folder + sep + "other.ico");
}

}  // namespace
}  // namespace tw
