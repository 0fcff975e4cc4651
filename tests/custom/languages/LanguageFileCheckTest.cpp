// Which language files fetched from elsewhere may replace the one in use.
#include <gtest/gtest.h>

#include "custom/languages/LanguageFileCheck.h"

#include <cstdio>
#include <fstream>
#include <random>

namespace {

// Identifiers taken to be the English file's; a candidate is judged by how many of them it
// translates.
const std::set<std::string> kEnglishIds = {"File", "Open", "Help", "Exit"};

// The fixed seed 27 gives the same bytes on every run.
std::string RandomBytes(std::size_t count)
{
    std::mt19937 random(27);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// Only the first [String] section counts, and its entries must have non-empty texts. Three of
// these four identifiers are enough, two are not. Text before the first header and ';' comments
// are allowed, while a NUL byte or a line without '=' rejects the whole file. An empty identifier
// set rejects everything.
TEST(LanguageFileCheck, OnlyTextThatTranslatesMostIdentifiersIsTaken)
{
    const std::string good = "Deutsche Texte, je Bezeichner eine Zeile.\r\n\r\n[Info]\r\nVersion=9.99\r\n"
                             "; a comment\r\n[String]\r\nFile=&Datei\r\nOpen=\xd6&ffnen\r\n  Help = Hilfe \r\n";
    const struct {
        const char* what;
        std::string text;
        bool taken;
    } rows[] = {
        {"a translation", good, true},
        {"random bytes behind a plausible header", "[Info]\nVersion=9.99\n[String]\n" + RandomBytes(200 * 1024), false},
        {"a NUL byte", good + std::string("Exit=Ende\0\r\n", 12), false},
        {"a line that is no key", good + "Exit Beenden\r\n", false},
        {"an error page", "<html><body>404</body></html>\n", false},
        {"half the identifiers", "[String]\nFile=a\nOpen=b\n", false},
        {"empty texts do not count", "[String]\nFile=a\nOpen=b\nHelp=\nExit= \n", false},
        {"only the first String section counts", "[String]\nFile=a\n[String]\nOpen=b\nHelp=c\n", false},
        {"other sections do not count", "[Info]\nFile=a\nOpen=b\nHelp=c\n[String]\n", false},
        {"an unclosed header", "[String\nFile=a\nOpen=b\nHelp=c\n", false},
        {"an empty file", "", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(tw::IsAcceptableLanguageText(row.text, kEnglishIds), row.taken) << row.what;
    EXPECT_FALSE(tw::IsAcceptableLanguageText(good, {})) << "nothing to judge by";
}

// The identifiers come from the English file. The third argument is a byte limit, which the German
// file exceeds at 20. A missing file on either side rejects the candidate. Both files are written
// to the working directory and removed at the end.
TEST(LanguageFileCheck, FilesAreJudgedAgainstTheEnglishFile)
{
    const std::string english = "tw_check_English.lng", german = "tw_check_German.lng";
    std::ofstream(english, std::ios::binary) << "[String]\r\nFile=&File\r\nOpen=&Open\r\nHelp=&Help\r\n";
    std::ofstream(german, std::ios::binary) << "[Info]\r\nVersion=2\r\n[String]\r\nFile=&Datei\r\nHelp=&Hilfe\r\n";
    EXPECT_TRUE(tw::IsAcceptableLanguageFile(german, english, 1024));
    EXPECT_FALSE(tw::IsAcceptableLanguageFile(german, english, 20)) << "larger than allowed";
    EXPECT_FALSE(tw::IsAcceptableLanguageFile(german, "missing.lng", 1024));
    EXPECT_FALSE(tw::IsAcceptableLanguageFile("missing.lng", english, 1024));
    std::remove(english.c_str());
    std::remove(german.c_str());
}

}  // namespace
