// The interface languages on small language files written by the tests themselves.
#include <gtest/gtest.h>

#include "custom/languages/LanguageManager.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>

namespace {
using tw::LanguageManager;

// The file stores line breaks as a backslash and n. The manager turns them into real line breaks,
// so Translate in the German test is given "\n". Same and Name_English exist only in English.
const char kEnglish[] = "[String]\nFile=&File\nOpen=&Open...\nKey=Ctrl+O\nCount=%1% of %2% icon(s)\n"
                        "Two=first line\\nsecond line\nSame=Same text\nName_English=English\n";
// German adds an Info section read by GetInfo and CommandText. It lacks Same and Name_English.
// French gives only two identifiers.
const char kGerman[] = "[Info]\nTranslator=Hans\nVersion=2.0\n[String]\nFile=&Datei\nOpen=\u00d6&ffnen...\n"
                       "Key=Strg+O\nCount=%1% von %2% Symbol(en)\nTwo=erste Zeile\\nzweite Zeile\n";
const char kFrench[] = "[String]\nFile=&Fichier\nOpen=&Ouvrir...\n";

// Each test writes its own language files into a folder named after the test, made fresh in SetUp
// and removed in TearDown.
class LanguageManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = std::string("tw_lng_") + testing::UnitTest::GetInstance()->current_test_info()->name();
#ifdef _WIN32
        mkdir(folder.c_str());
#else
        mkdir(folder.c_str(), 0700);
#endif
        // The trailing slash lets a file name be appended directly to folder.
        folder += "/";
    }
    void TearDown() override
    {
        // Removes only the files directly in the folder. A test that makes a subfolder has to
        // remove it itself, or rmdir fails.
        if (DIR* dir = opendir(folder.c_str())) {
            while (dirent* entry = readdir(dir))
                std::remove((folder + entry->d_name).c_str());
            closedir(dir);
        }
        rmdir(folder.c_str());
    }
    void Write(const std::string& name, const std::string& text)
    {
        // Binary mode writes the bytes as given, with no newline conversion.
        std::ofstream(folder + name, std::ios::binary) << text;
    }
    void WriteThree()
    {
        Write("English.lng", kEnglish);
        Write("German.lng", kGerman);
        Write("French.lng", kFrench);
    }
    std::vector<std::string> Names(const LanguageManager& manager)
    {
        std::vector<std::string> names;
        for (int i = 0; i < manager.Count(); ++i)
            names.push_back(manager.At(i).name);
        return names;
    }

    std::string folder;
};

// Translate takes a text as shown in the previous language and gives it in the current one. shown
// is carried from step to step, so each switch starts from the last language's text, never from
// English.
TEST_F(LanguageManagerTest, SwitchingTranslatesWhatTheWindowShowsNow)
{
    WriteThree();
    LanguageManager manager(folder, "English");
    EXPECT_FALSE(manager.NeedsTranslation());
    EXPECT_EQ(manager.Translate("&File"), "&File");

    // A window that stays open goes English -> German -> English -> German -> French;
    // a window made after each switch shows the English text and follows too.
    std::string shown = "&File";
    const struct {
        const char* language;
        const char* text;
    } steps[] = {{"German", "&Datei"}, {"English", "&File"}, {"German", "&Datei"}, {"French", "&Fichier"}};
    for (const auto& step : steps) {
        EXPECT_TRUE(manager.SwitchTo(std::string(step.language)));
        shown = manager.Translate(shown);
        EXPECT_EQ(shown, step.text) << step.language;
        EXPECT_EQ(manager.Translate("&File"), step.text) << step.language;
    }
    EXPECT_FALSE(manager.SwitchTo(std::string("French"))) << "already current";
    // Previous is the language used before the last successful switch.
    EXPECT_EQ(manager.Previous(), "German");
    // A text French lacks stays as shown; a text nobody knows stays too.
    EXPECT_EQ(manager.Translate("Strg+O"), "Strg+O");
    EXPECT_EQ(manager.Translate("not a known text"), "not a known text");
    EXPECT_EQ(manager.Translate(""), "");
}

// Alike gives File and Open the same text, so after leaving Alike, "Gleich" is shared by two
// identifiers.
TEST_F(LanguageManagerTest, ShownTextsLeadBackToTheirEnglishText)
{
    WriteThree();
    Write("Alike.lng", "[String]\nFile=Gleich\nOpen=Gleich\n");
    LanguageManager manager(folder, "Alike");
    // Shown in the language before the switch, or in English; unknown texts stay.
    EXPECT_EQ(manager.EnglishOf("&File"), "&File");
    EXPECT_TRUE(manager.SwitchTo(std::string("French")));
    EXPECT_EQ(manager.EnglishOf("Gleich"), "&File") << "the first identifier of a text shown twice";
    EXPECT_EQ(manager.EnglishOf("a file name"), "a file name");
    // FromEnglish starts from the English text, not from the shown one, and falls back to it when
    // the current language lacks it.
    EXPECT_EQ(manager.FromEnglish("&Open..."), "&Ouvrir...");
    EXPECT_EQ(manager.FromEnglish("Ctrl+O"), "Ctrl+O") << "French lacks it";
    EXPECT_TRUE(manager.SwitchTo(std::string("English")));
    EXPECT_EQ(manager.FromEnglish("&Open..."), "&Open...");
}

// The constructor's second argument is the language to start in.
TEST_F(LanguageManagerTest, StartsInTheStoredLanguageWithLineBreaksAndPlaceholders)
{
    WriteThree();
    LanguageManager manager(folder, "German");
    EXPECT_EQ(manager.At(manager.CurrentIndex()).name, "German");
    EXPECT_EQ(manager.Translate("first line\nsecond line"), "erste Zeile\nzweite Zeile");
    EXPECT_EQ(manager.Translate("%1% of %2% icon(s)"), "%1% von %2% Symbol(en)");
    EXPECT_EQ(manager.Translate("Ctrl+O"), "Strg+O");
    EXPECT_EQ(manager.GetInfo("German", "Translator"), "Hans");
    // An unknown language gives an empty info value.
    EXPECT_EQ(manager.GetInfo("Klingon", "Translator"), "");
}

// Each Bad text changes the placeholders: Count drops %2%, Open adds %1%, and File has %2% twice
// where English has none. Each is rejected and the English text is kept.
TEST_F(LanguageManagerTest, TranslationThatChangesPlaceholdersIsNotUsed)
{
    Write("English.lng", kEnglish);
    Write("Bad.lng", "[String]\nCount=%1% Symbole\nOpen=%1% \u00f6ffnen\nFile=%2%%2%\n");
    LanguageManager manager(folder, "Bad");
    EXPECT_EQ(manager.Translate("%1% of %2% icon(s)"), "%1% of %2% icon(s)");
    EXPECT_EQ(manager.Translate("&Open..."), "&Open...");
    EXPECT_EQ(manager.Translate("&File"), "&File");
}

TEST_F(LanguageManagerTest, DamagedFilesGiveWhatTheyHoldAndLeaveTheRestEnglish)
{
    Write("English.lng", kEnglish);
    std::string garbage = "[String]\nFile=&Datei\n";
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 131 + 7) % 256);
    // A 200000-character line, then a duplicate key. After that come a key made of a NUL, an empty
    // key and an unclosed section.
    garbage += "\n" + std::string(200000, 'x') + "\nOpen=\u00d6ffnen\nOpen=Doppelt\n";
    garbage += std::string(1, '\0') + "=\n=\n[\n";
    Write("Garbage.lng", garbage);
    Write("Empty.lng", "");
    Write("NoStrings.lng", "[Info]\nicon=missing.bmp\nFile=&Datei\n");
    LanguageManager manager(folder, "Garbage");
    EXPECT_EQ(manager.Translate("&File"), "&Datei");
    EXPECT_EQ(manager.Translate("&Open..."), "\u00d6ffnen") << "the first of a duplicate key wins";
    EXPECT_EQ(manager.Translate("Ctrl+O"), "Ctrl+O");
    // An empty file, a file whose File entry is outside [String], and a language with no file at
    // all must each give English.
    for (const char* name : {"Empty", "NoStrings", "Missing"}) {
        manager.SwitchTo(std::string(name));
        EXPECT_EQ(manager.Translate("&File"), "&File") << name;
    }
}

TEST_F(LanguageManagerTest, ListsEnglishFirstAndALowerCaseEnglishFileAsItsOwnLanguage)
{
    Write("english.lng", "[Info]\nicon=english.bmp\n");
    Write("German.lng", std::string("[Info]\nicon=German.bmp\n") + kGerman);
    Write("German.lngx", "[String]\n");
    std::vector<std::string> flags;
    // The third argument maps a flag image path to an image index. Here German paths give -1 and
    // any other path gives its place in the list of calls.
    LanguageManager manager(folder, "English", [&](const std::string& path) {
        flags.push_back(path);
        return path.find("German") != std::string::npos ? -1 : static_cast<int>(flags.size()) - 1;
    });
    std::vector<std::string> names = Names(manager);
    ASSERT_EQ(names.size(), 3u);
    // The order after the built-in English is the folder's, so only the rest is sorted.
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"English", "German", "english"}));
    // One call per icon entry: english.bmp and German.bmp. German.lngx is not a language file.
    EXPECT_EQ(flags.size(), 2u);
    EXPECT_EQ(manager.At(0).imageIndex, -1) << "only English.lng, spelt so, gives English its flag";
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(manager.At(i).imageIndex, manager.At(i).name == "english" ? 0 : -1);
    // An index out of range gives the first entry, English.
    EXPECT_EQ(manager.At(99).name, "English");
    EXPECT_EQ(manager.CurrentIndex(), 0);
    EXPECT_EQ(manager.MenuText(0), "English\t[English]");
}

// With a file spelt English.lng, Count stays 1, so the file adds no second language. Its icon goes
// to the built-in English.
TEST_F(LanguageManagerTest, EnglishFileGivesTheBuiltInEnglishItsFlag)
{
    Write("English.lng", std::string("[Info]\nicon=English.bmp\n") + kEnglish);
    LanguageManager manager(folder, "English", [](const std::string&) { return 0; });
    ASSERT_EQ(manager.Count(), 1);
    EXPECT_EQ(manager.At(0).imageIndex, 0);
}

TEST_F(LanguageManagerTest, WithoutEnglishFileNothingIsTranslated)
{
    Write("German.lng", kGerman);
    LanguageManager manager(folder, "German");
    EXPECT_EQ(manager.Translate("&File"), "&File");
    // 35501 is the command for index 1, which is German because English is built in at 0. Commands
    // outside the list give "".
    EXPECT_EQ(manager.CommandText(35501), "German\t[German] - Hans");
    EXPECT_EQ(manager.CommandText(35502), "");
    EXPECT_EQ(manager.CommandText(35499), "");
}

TEST_F(LanguageManagerTest, TheUsersFolderComesFirstAndAddsItsLanguages)
{
    WriteThree();
    const std::string program = folder;
    const std::string user = program + "user/";
#ifdef _WIN32
    mkdir(user.c_str());
#else
    mkdir(user.c_str(), 0700);
#endif
    // The user's German.lng names German.bmp but holds only File.
    std::ofstream(user + "German.lng", std::ios::binary) << "[Info]\nicon=German.bmp\n[String]\nFile=&Datei (neu)\n";
    std::ofstream(user + "Dutch.lng", std::ios::binary) << "[String]\nFile=&Bestand\n";
    {
        // Only the program's folder has the flag.
        auto flag = [&](const std::string& path) { return path == program + "German.bmp" ? 7 : -1; };
        // The fourth argument is the user's folder. The flag path is built from the program
        // folder, even for the icon named in the user's file.
        LanguageManager manager(program, "German", flag, user);
        EXPECT_EQ(manager.At(manager.CurrentIndex()).imageIndex, 7);
        EXPECT_EQ(manager.Translate("&File"), "&Datei (neu)");
        EXPECT_EQ(manager.Translate("&Open..."), "&Open...") << "the newer file is taken whole";
        std::vector<std::string> names = Names(manager);
        std::sort(names.begin() + 1, names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"English", "Dutch", "French", "German"}));
    }
    // Cleans up the subfolder here, because TearDown removes only the top folder's files.
    std::remove((user + "German.lng").c_str());
    std::remove((user + "Dutch.lng").c_str());
    rmdir(user.c_str());
}

TEST(LanguageNames, WindowsLanguageGivesTheFileName)
{
    // In every case but the neutral default 0x0400, the user language does not change the result.
    const struct {
        std::uint16_t system;
        std::uint16_t user;
        const char* name;
    } cases[] = {
        {0x0407, 0x0409, "German"},
        {0x0409, 0x0407, "English"},               // English (US), sublanguage 1
        {0x3409, 0x0407, "English"},               // sublanguage 13
        {0x0809, 0x0407, "British English"},       // English (UK)
        {0x0416, 0x0407, "Portuguese Brazilian"},  // sublanguage 1
        {0x0816, 0x0407, "Portuguese"},
        {0x0804, 0x0407, "Chinese Simplified"},
        {0x0404, 0x0407, "Chinese Traditional"},
        {0x041A, 0x0407, "Croatian"},  // 0x1A: the first row wins
        {0x0465, 0x0407, "Divehi"},
        {0x0400, 0x040C, "French"},  // the neutral user default: the user's language
        {0x0417, 0x0407, "English"},  // 0x17 is not in the table
        {0x0000, 0x0407, "Neutral"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tw::WindowsLanguageName(c.system, c.user), c.name) << std::hex << c.system;
}

TEST(LanguageTexts, ListTextsAreCutTo64Characters)
{
    EXPECT_EQ(tw::CutListText(std::string(64, 'a')), std::string(64, 'a'));
    // A 65-character text becomes 61 characters plus "...", 64 in all.
    EXPECT_EQ(tw::CutListText(std::string(65, 'a')), std::string(61, 'a') + "...");
    EXPECT_TRUE(tw::SamePlaceholders("%2% and %1%", "%1% und %2%"));
    // Placeholder order may differ, but each placeholder must occur as often.
    EXPECT_FALSE(tw::SamePlaceholders("%1%", "%1% %1%"));
}

}  // namespace
