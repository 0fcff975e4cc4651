// The update check's decisions: the program's version string, version order, which
// downloaded files are accepted, the values of twversion.ini and the progress texts.
#include <gtest/gtest.h>

#include "custom/ini/IniFile.h"
#include "custom/update/UpdateInfo.h"

#include <cstdio>
#include <fstream>

namespace {
namespace update = tw::update;

// Writes text to a file named after the test and opens it as an IniFile. Each Open closes the
// previous file first, so one name serves a whole test. TearDown closes the file before removing
// it.
class IniText : public testing::Test {
protected:
    void TearDown() override
    {
        file.Close();
        std::remove(path.c_str());
    }
    tw::IniFile& Open(const std::string& text)
    {
        file.Close();
        std::ofstream(path, std::ios::binary) << text;
        EXPECT_TRUE(file.Open(path));
        return file;
    }
    // A file in the current folder, named after the running test.
    std::string path = std::string("tw_update_") + testing::UnitTest::GetInstance()->current_test_info()->name();
    tw::IniFile file;
};

TEST(UpdateInfo, VersionStringFromTheVersionResource)
{
    const std::pair<const char*, const char*> rows[] = {
        {"1, 9, 0, 100", "v1.90"}, {"2,0,0,1", "v2.00"}, {"1, 10", "v1.10"}, {"3", "v3"}, {"", "v"}};
    for (const auto& row : rows)
        EXPECT_EQ(update::VersionFromFileVersion(row.first), row.second) << row.first;
}

TEST(UpdateInfo, VersionsCompareAsText)
{
    EXPECT_TRUE(update::IsNewer("v1.90", "v2.00"));
    EXPECT_FALSE(update::IsNewer("v1.90", "v1.90"));
    // Compared as text, "v1.100" is not newer: at the fourth character, '1' sorts before '9'.
    EXPECT_FALSE(update::IsNewer("v1.90", "v1.100"));
    // An empty current version is older than any text.
    EXPECT_TRUE(update::IsNewer("", "1"));
}

TEST(UpdateInfo, AVersionIsAVFollowedByDigitsAndPoints)
{
    for (const char* version : {"v2.00", "v1.90", "v3", "v1.2.3", "v.5"})
        EXPECT_TRUE(update::IsVersion(version)) << version;
    for (const char* version : {"", "v", "v.", "2.00", "V2.00", "v2.00a", "v\xff", "v 2", "v2,0"})
        EXPECT_FALSE(update::IsVersion(version)) << version;
    // The build date always has a fixed width of 11 characters.
    EXPECT_EQ(update::BuildDate().size(), 11u);  // "Nov  4 2026"
}

TEST(UpdateInfo, OnlyWebAddressesAreOpened)
{
    EXPECT_TRUE(update::IsWebAddress("https://tarnwick.example.org/"));
    EXPECT_TRUE(update::IsWebAddress("HTTP://host/x"));
    // Only http and https schemes count, in any case, and a host must follow the "//".
    for (const char* address : {"file:///c:/x.exe", "c:\\x.exe", "https://", "mailto:a@b", "javascript:x", ""})
        EXPECT_FALSE(update::IsWebAddress(address)) << address;
}

TEST_F(IniText, AnUpdateFileNeedsAMainVersion)
{
    EXPECT_TRUE(update::IsUpdateFile(Open("[main]\r\nversion=v2.00\r\n")));
    // An HTML page, a version without the leading "v", binary bytes and a version with bad
    // characters are all refused.
    EXPECT_FALSE(update::IsUpdateFile(Open("<html><body><h1>404 Not Found</h1></body></html>")));
    EXPECT_FALSE(update::IsUpdateFile(Open("[main]\r\nversion=2.00\r\n")));
    EXPECT_FALSE(update::IsUpdateFile(Open("\x01\x02garbage\xff")));
    EXPECT_FALSE(update::IsUpdateFile(Open("[main]\r\nversion=v\xff\xfe\r\n")));
    // A language file needs both the [Info] version and a [String] section.
    EXPECT_TRUE(update::IsLanguageFile(Open("[Info]\nVersion=3\n[String]\nOK=Gut\n")));
    EXPECT_FALSE(update::IsLanguageFile(Open("[Info]\nVersion=3\n")));
    EXPECT_FALSE(update::IsLanguageFile(Open("[String]\nOK=Gut\n")));
}

TEST_F(IniText, MissingValuesTakeTheirDefaults)
{
    // Missing values fall back to the passed current version, the build date and the passed
    // program address. The language version stays empty.
    update::UpdateInfo info = update::ReadUpdateInfo(Open("[main]\nversion=v2.00\n"), "v1.90", "https://p/", "German");
    EXPECT_EQ(info.version, "v2.00");
    EXPECT_EQ(info.releaseDate, update::BuildDate());
    EXPECT_EQ(info.downloadUrl, "https://p/");
    EXPECT_EQ(info.languageVersion, "");

    info = update::ReadUpdateInfo(Open("[language]\nGerman=5\ndownloadurl=https://l/\n"), "v1.90", "https://p/",
                                  "German");
    EXPECT_EQ(info.version, "v1.90");
    // The address is languageUrl plus the language name plus ".lng". It is given only when the
    // served number differs from the installed one. An unlisted language or a non-web base gives
    // "".
    EXPECT_EQ(update::LanguageUpdateAddress(info, "German", "4"), "https://l/German.lng");
    EXPECT_EQ(update::LanguageUpdateAddress(info, "German", "5"), "");
    EXPECT_EQ(update::LanguageUpdateAddress(info, "English", ""), "");
    info.languageUrl = "file:///c:/";
    EXPECT_EQ(update::LanguageUpdateAddress(info, "German", "4"), "");
}

TEST(UpdateInfo, ProgressTexts)
{
    EXPECT_EQ(update::ProgressText(1024, 4096), "Downloaded 1024 of 4096");
    EXPECT_EQ(update::ProgressText(10, 0), "Downloaded 10 (total size unknown)");
    // Integer percent: 1023 × 100 / 4096 = 24.97, truncated to 24. An unknown total gives 0, and a
    // count over the total is capped at 100.
    EXPECT_EQ(update::ProgressPercent(1023, 4096), 24);
    EXPECT_EQ(update::ProgressPercent(10, 0), 0);
    EXPECT_EQ(update::ProgressPercent(5000, 4096), 100);
}

}  // namespace
