// Finding typed text in labels and file names: letter case aside by the rules passed in,
// and never across the bytes of a double-byte character.
#include "icon_engine/NameMatch.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

namespace tw {
namespace {

// Code page 932 (Shift JIS): its lead bytes, and its letters lowered as the system does,
// the full-width ones (0x82 0x60-0x79 upper, 0x82 0x81-0x9A lower) included.
bool IsCp932LeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

void LowerCp932(char* character, std::size_t length)
{
    auto* bytes = reinterpret_cast<unsigned char*>(character);
    if (length == 1 && bytes[0] >= 'A' && bytes[0] <= 'Z')
        bytes[0] = static_cast<unsigned char>(bytes[0] - 'A' + 'a');
    else if (length == 2 && bytes[0] == 0x82 && bytes[1] >= 0x60 && bytes[1] <= 0x79)
        bytes[1] = static_cast<unsigned char>(bytes[1] + 0x21);
}

// Code page 1252: single bytes only, accented capitals 0xC0-0xDE (but 0xD7, the times sign)
// lowered by 0x20.
void Lower1252(char* character, std::size_t)
{
    const auto c = static_cast<unsigned char>(*character);
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        *character = static_cast<char>(c + 0x20);
}

const STextCase kCp932 = {&IsCp932LeadByte, &LowerCp932};
const STextCase kCp1252 = {nullptr, &Lower1252};
const STextCase kAsciiOnly = {nullptr, nullptr};

TEST(NameMatch, CaseAsideAndNeverInsideADoubleByteCharacter)
{
    // "表" is 0x95 0x5C and "ソ" 0x83 0x5C: both end in the byte of '\'; "ア" is 0x83 0x41,
    // whose trail byte is the code of 'A'. "Ａ" 0x82 0x60 and "ａ" 0x82 0x81 are full-width.
    const TStdStr table = "\x95\x5C", so = "\x83\x5C", a = "\x83\x41";
    const struct {
        const STextCase& rules;
        TStdStr text, label;
        bool matches;
    } cases[] = {
        {kAsciiOnly, "SHELL", "shell32.dll - 4", true},
        {kAsciiOnly, "l32.D", "shell32.dll - 4", true},
        {kAsciiOnly, "", "anything", true},
        {kAsciiOnly, "shell32.dll - 44", "shell32.dll - 4", false},
        {kAsciiOnly, "\xC9", "\xE9t\xE9.dll", false},
        {kCp1252, "\xC9T\xC9", "\xE9t\xE9.dll", true},
        {kCp1252, "\xD7", "\xF7", false},
        {kCp932, "\\", table + ".dll", false},
        {kCp932, "\\", "a\\" + so, true},
        {kCp932, so, "x" + so + "y", true},
        {kCp932, "a", a + ".ico", false},  // neither lowered nor found in the trail byte
        {kCp932, "A", a + ".ico", false},
        {kCp932, a, "x" + a, true},
        {kCp932, "\\x", table + "x", false},  // would start on a trail byte
        {kCp932, "\x95", table, false},       // would end inside a character
        {kCp932, "\x82\x60", "\x82\x81.dll", true},
        {kCp932, "\x82\x81", "\x82\x60.DLL", true},
        {kCp932, "BC", "\x95" "BC", false},  // 0x95 0x42 is one character
        {kCp932, "C", "\x95" "BC", true},
    };
    for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(CNameMatcher(cases[i].text, cases[i].rules).Matches(cases[i].label), cases[i].matches) << i;
}

TEST(NameMatch, PlatformRulesFollowTheTextOfThePlatform)
{
    const CNameMatcher shell("SHELL32");
    EXPECT_TRUE(shell.Matches("shell32.dll - 4"));
    EXPECT_TRUE(CNameMatcher("").IsEmpty());
#ifdef _WIN32
    // Wine's test prefix runs with code page 1252: capitals with accents are lowered too.
    if (::GetACP() != 1252)
        GTEST_SKIP() << "code page " << ::GetACP();
    EXPECT_TRUE(CNameMatcher("\xC9T\xC9").Matches("\xE9t\xE9.dll"));
    EXPECT_TRUE(CNameMatcher("stra\xDF").Matches("STRA\xDF" "E.ico"));
#else
    // UTF-8 "É" (C3 89) and "é" (C3 A9) stay apart; A-Z do not.
    EXPECT_FALSE(CNameMatcher("\xC3\x89T\xC3\x89").Matches("\xC3\xA9t\xC3\xA9.dll"));
    EXPECT_TRUE(CNameMatcher("\xC3\xA9T\xC3\xA9").Matches("\xC3\xA9t\xC3\xA9.dll"));
#endif
}

}  // namespace
}  // namespace tw
