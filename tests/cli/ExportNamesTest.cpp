// Names of exported files: safe for both file systems, and never the name of a file that
// is already there.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "cli/CliPlatform.h"
#include "extraction/ExportNames.h"

namespace tw {
namespace {

// Expected results: forbidden characters and tabs each become '_'. Trailing dots and blanks are
// cut, and a name left empty becomes "icon". Device names get a leading '_' in any letter case,
// even with an extension, but COM10 and console stay as they are.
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
    // 300 characters are cut to 120, the length limit for a name.
    EXPECT_EQ(SafeFileName(TStdStr(300, 'n')).size(), 120u);
}

// Lead bytes of code page 932 (Shift JIS).
bool IsCp932LeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// SPathSyntax supplies the separators, an optional lead-byte test and a UTF-8 flag. With the code
// page 932 test, the byte after a lead byte belongs to its character and is kept even when it
// equals '\\' or '|'. Without that test, each byte is judged on its own. Cutting at 120 bytes
// never splits a character: 119 + 2 = 121 drops "表", 118 + 2 = 120 keeps it, and 118 + 3 drops the
// euro sign.
TEST(ExportNames, SafeFileNameTakesWholeCharacters)
{
    const SPathSyntax cp932 = {"\\/:", &IsCp932LeadByte};
    const SPathSyntax singleByte = {"\\/:", nullptr};
    const SPathSyntax utf8 = {"/", nullptr, true};
    // "表" is 0x95 0x5C and "ポ" 0x83 0x7C in code page 932: their second bytes are '\\' and '|'.
    const TStdStr table = "\x95\x5C", po = "\x83\x7C";
    const TStdStr euro = "\xE2\x82\xAC";  // UTF-8, three bytes
    const struct {
        const char* what;
        const SPathSyntax& syntax;
        TStdStr name, safe;
    } cases[] = {
        {"trail bytes kept", cp932, "a.dll - " + table + po, "a.dll - " + table + po},
        {"real separators replaced", cp932, table + "\\" + po + "|", table + "_" + po + "_"},
        {"single-byte code page", singleByte, table + po, "\x95_\x83_"},
        {"lead byte at the end", cp932, "x" + TStdStr(1, '\x95'), "x_"},
        {"cut before a double-byte character", cp932, TStdStr(119, 'n') + table, TStdStr(119, 'n')},
        {"cut after a double-byte character", cp932, TStdStr(118, 'n') + table + "x", TStdStr(118, 'n') + table},
        {"cut before a UTF-8 character", utf8, TStdStr(118, 'n') + euro, TStdStr(118, 'n')},
        {"UTF-8 kept", utf8, "b " + euro + ".dll", "b " + euro + ".dll"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFileName(c.name, c.syntax), c.safe) << c.what;
}

// The folder name carries the current time, so runs a second or more apart use fresh folders.
// Writing each returned path makes the next call see a clash and count on to " (2)", then " (3)".
// A trailing separator on the folder is not doubled.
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
