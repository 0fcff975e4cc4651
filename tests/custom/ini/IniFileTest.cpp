// The INI reader and writer on small files written by the tests themselves.
#include <gtest/gtest.h>

#include "custom/ini/IniFile.h"

#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {
using tw::IniFile;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using Names = std::vector<std::string>;

// Each test works in its own folder named after the test, and TearDown empties and removes it.
class IniFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder = std::string("tw_ini_") + info->name();
#ifdef _WIN32
        // The Windows runtime's mkdir takes no mode argument.
        mkdir(folder.c_str());
#else
        mkdir(folder.c_str(), 0700);
#endif
        path = folder + "/test.ini";
    }
    void TearDown() override
    {
        // Closes first, since an open file keeps writers out and could also stop the removal.
        ini.Close();
        for (const auto& name : FolderContents())
            std::remove((folder + "/" + name).c_str());
        rmdir(folder.c_str());
    }
    // Replaces the file's whole text and reopens it. An ASSERT failure in this helper returns only
    // from the helper, so the calling test goes on.
    void Write(const std::string& text)
    {
        ini.Close();  // the open file denies writers
        std::ofstream(path, std::ios::binary) << text;
        ASSERT_TRUE(ini.Open(path));
    }
    // Binary mode, so "\r\n" line ends are compared byte for byte.
    std::string Read()
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Skips "." and ".." so only real files are listed. This lets a test check that no temporary
    // file is left behind.
    Names FolderContents()
    {
        Names names;
        if (DIR* dir = opendir(folder.c_str())) {
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..")
                    names.push_back(name);
            }
            closedir(dir);
        }
        return names;
    }

    std::string folder;
    std::string path;
    IniFile ini;
};

TEST_F(IniFileTest, OpenFailsForAMissingFile)
{
    EXPECT_FALSE(ini.Open(folder + "/missing.ini"));
    EXPECT_EQ(ini.GetString("a", "b", "fallback"), "fallback");
    EXPECT_FALSE(ini.SetString("a", "b", "c"));
}

// Section and key names are matched ignoring case and surrounding blanks, but the value keeps its
// blanks. The first match wins, even across repeated sections. A key is searched only up to the
// next header, and even "[a=b]" ends the section. "Infos", "commander" and lines without '=' do
// not match.
TEST_F(IniFileTest, GetStringMatchesNamesLooselyAndKeepsValuesAsWritten)
{
    struct Case {
        const char* text;
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"[Info]\r\ncommand=notepad.exe\r\n", "Info", "command", "notepad.exe"},
        {"[Info]\ncommand=notepad.exe\n", "Info", "command", "notepad.exe"},
        {"[Info]\ncommand=notepad.exe", "Info", "command", "notepad.exe"},
        {"  [ info ]  \n  COMMAND = notepad.exe \n", "Info", "command", " notepad.exe "},
        {"[INFO]\n\n\ncommand=\n", "info", "Command", ""},
        {"[Info]\nother=1\n[Next]\ncommand=x\n", "Info", "command", "<none>"},
        {"[Info]\nx=1\n[a=b]\ncommand=x\n", "Info", "command", "<none>"},
        {"[Info]\ncommand=first\ncommand=second\n[Info]\ncommand=third\n", "Info", "command", "first"},
        {"[Infos]\ncommand=x\n", "Info", "command", "<none>"},
        {"[Info]\ncommander=x\ncommand x\n", "Info", "command", "<none>"},
        {"", "Info", "command", "<none>"},
    };
    for (const auto& c : cases) {
        Write(c.text);
        EXPECT_EQ(ini.GetString(c.section, c.key, "<none>"), c.expected) << c.text;
    }
}

// GetString returns at most 1023 characters, while GetSectionPairs returns the whole value. The
// line after the long one must still be found.
TEST_F(IniFileTest, LongLinesAreReadWholeAndDoNotEndTheScan)
{
    const std::string longValue(5000, 'v');
    Write("[A]\nlong=" + longValue + "\nafter=yes\n");
    EXPECT_EQ(ini.GetString("A", "long"), longValue.substr(0, 1023));
    EXPECT_EQ(ini.GetString("A", "after"), "yes");
    EXPECT_EQ(ini.GetSectionPairs("A")[0].second, longValue);
}

// Names come in file order, repeats kept and inner blanks trimmed. "[a=b]", "[]" and
// "not]a[header" are not listed, while text after the closing bracket is allowed.
TEST_F(IniFileTest, SectionNamesInFileOrderWithDuplicates)
{
    Write("[One]\n x \n[ Two ]\n[a=b]\n[]\n[One]\nnot]a[header\n[Three] trailing\n");
    EXPECT_EQ(ini.GetSectionNames(), (Names{"One", "Two", "One", "Three"}));
}

// Keys and values are trimmed and "\\n" becomes a newline. Lines without '=' are dropped, but an
// empty key is kept. A missing section gives an empty list.
TEST_F(IniFileTest, SectionPairsAreTrimmedAndUnescaped)
{
    Write("[Tools]\n  Name = Notepad  \nnote=first\\nsecond\nno equals here\n=empty key\n[Other]\nx=1\n");
    EXPECT_EQ(ini.GetSectionPairs("tools"),
              (Pairs{{"Name", "Notepad"}, {"note", "first\nsecond"}, {"", "empty key"}}));
    EXPECT_TRUE(ini.GetSectionPairs("missing").empty());
}

// Entries already in the map are not overwritten, so "Save" stays "kept". Map keys keep their
// case, so "Open" and "open" are separate, and the later "Open=again" is ignored. With true as the
// third argument, each value becomes the key.
TEST_F(IniFileTest, ReadSectionIntoMapKeepsTheFirstValue)
{
    Write("[L]\nOpen=Offnen\nopen=other\nSave=Speichern\nOpen=again\n");
    std::map<std::string, std::string> map{{"Save", "kept"}};
    ini.ReadSectionIntoMap("L", map);
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"Open", "Offnen"}, {"open", "other"}, {"Save", "kept"}}));
    std::map<std::string, std::string> swapped;
    ini.ReadSectionIntoMap("L", swapped, true);
    EXPECT_EQ(swapped.at("Offnen"), "Open");
    EXPECT_EQ(swapped.at("Speichern"), "Save");
}

// The rewritten file uses "\r\n" and loses blank lines. An existing key keeps everything before
// '=' as written, while the new value is set without blanks. A new key goes at the end of its
// section, and a new section at the end of the file.
TEST_F(IniFileTest, SetStringRewritesTheFile)
{
    struct Case {
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        {"", "Tool", "command", "a.exe", "[Tool]\r\ncommand=a.exe\r\n"},
        {"[Tool]\ncommand=a.exe\n", "Tool", "path", "C:\\", "[Tool]\r\ncommand=a.exe\r\npath=C:\\\r\n"},
        {"[Tool]\n\n  Command  = old\n\n[B]\n", "tool", "command", "new", "[Tool]\r\n  Command  =new\r\n[B]\r\n"},
        {"[A]\nx=1\n[B]\ny=2\n", "A", "z", "3", "[A]\r\nx=1\r\nz=3\r\n[B]\r\ny=2\r\n"},
        {"[A]\nx=1\n", "B", "y", "2", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
    };
    for (const auto& c : cases) {
        Write(c.before);
        EXPECT_TRUE(ini.SetString(c.section, c.key, c.value)) << c.before;
        EXPECT_EQ(Read(), c.after) << c.before;
        // The message names the rule: after a rewrite, the file stays open for reading.
        EXPECT_EQ(ini.GetString(c.section, c.key), c.value) << "the file stays open for reading";
    }
}

// The 3000-character line must be copied whole, and the lines after it kept. Afterwards only
// test.ini may remain in the folder.
TEST_F(IniFileTest, SetStringKeepsLinesAfterALongLineAndLeavesNoTemporaryFile)
{
    const std::string longLine = "long=" + std::string(3000, 'x');
    Write("[A]\n" + longLine + "\nlast=1\n");
    ASSERT_TRUE(ini.SetString("A", "new", "2"));
    EXPECT_EQ(Read(), "[A]\r\n" + longLine + "\r\nlast=1\r\nnew=2\r\n");
    EXPECT_EQ(FolderContents(), Names{"test.ini"});
}

// An empty value is written as "arguments=", and each new section is appended after the last.
TEST_F(IniFileTest, SuccessiveSetStringsBuildAFileFromScratch)
{
    Write("");
    for (const char* tool : {"Notepad", "Paint"}) {
        ASSERT_TRUE(ini.SetString(tool, "command", std::string(tool) + ".exe"));
        ASSERT_TRUE(ini.SetString(tool, "arguments", ""));
        ASSERT_TRUE(ini.SetString(tool, "path", "$WINDIR"));
    }
    EXPECT_EQ(Read(),
              "[Notepad]\r\ncommand=Notepad.exe\r\narguments=\r\npath=$WINDIR\r\n"
              "[Paint]\r\ncommand=Paint.exe\r\narguments=\r\npath=$WINDIR\r\n");
}

}  // namespace
