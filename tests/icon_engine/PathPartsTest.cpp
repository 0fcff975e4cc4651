// Splitting paths into folder, name and extension: at the platform's separators only, and
// never at the second byte of a double-byte character, whose value may be that of '\'.
#include "icon_engine/PathParts.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Lead bytes of code page 932 (Shift JIS).
bool IsCp932LeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

const SPathSyntax kWindows932 = {"\\/:", &IsCp932LeadByte};
const SPathSyntax kWindowsSingleByte = {"\\/:", nullptr};
const SPathSyntax kPosix = {"/", nullptr};

TEST(PathParts, SplitsAtSeparatorsButNeverAtTrailBytes)
{
    // "表" is 0x95 0x5C and "ソ" 0x83 0x5C in code page 932: both end in the byte of '\'.
    const TStdStr table = "\x95\x5C";
    const TStdStr so = "\x83\x5C";
    const struct {
        const char* what;
        const SPathSyntax& syntax;
        TStdStr path, folder, name, extension, title;
    } cases[] = {
        {"cp932 name", kWindows932, "C:\\dir\\" + table + ".dll", "C:\\dir\\", table + ".dll", ".dll", table},
        {"cp932 icon file", kWindows932, "C:\\" + so + "\x83t\x83g.ico", "C:\\", so + "\x83t\x83g.ico", ".ico",
         so + "\x83t\x83g"},
        {"cp932 folder", kWindows932, "D:\\" + table + "\\a.b.ico", "D:\\" + table + "\\", "a.b.ico", ".ico", "a.b"},
        {"single-byte code page", kWindowsSingleByte, "C:\\dir/x9.DLL", "C:\\dir/", "x9.DLL", ".DLL", "x9"},
        {"drive only", kWindowsSingleByte, "C:shell32.dll", "C:", "shell32.dll", ".dll", "shell32"},
        {"no extension", kWindowsSingleByte, "C:\\dir.d\\README", "C:\\dir.d\\", "README", "", "README"},
        {"posix backslash", kPosix, "/tmp/q\"uo\\te.dll", "/tmp/", "q\"uo\\te.dll", ".dll", "q\"uo\\te"},
        {"posix colon", kPosix, "/tmp/a:b.ico", "/tmp/", "a:b.ico", ".ico", "a:b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FolderOf(c.path, c.syntax), c.folder);
        EXPECT_EQ(FileNameOf(c.path, c.syntax), c.name);
        EXPECT_EQ(ExtensionOf(c.path, c.syntax), c.extension);
        EXPECT_EQ(FileTitleOf(c.path, c.syntax), c.title);
    }
}

TEST(PathParts, LowerCaseLeavesDoubleByteCharactersAlone)
{
    // 0x83 0x41 is a katakana in code page 932 whose trail byte is the code of 'A'.
    EXPECT_EQ(LowerAsciiOf("\x83\x41.ICO", kWindows932), "\x83\x41.ico");
    EXPECT_EQ(LowerAsciiOf("\x83\x41.ICO", kWindowsSingleByte), "\x83\x61.ico");
}

}  // namespace
}  // namespace tw
