// The external tools' records, list file, change mark, launch and editing rules, on list
// files the tests write themselves and a made-up system for command resolution.
#include <gtest/gtest.h>

#include "custom/tools/ExternalToolEditor.h"
#include "custom/tools/ExternalTools.h"
#include "custom/ini/IniFile.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using tw::ExternalTool;
using tw::ExternalToolList;

// Folders are fixed letters, no program is registered, nothing is expanded and PATH is empty.
// FileExists sees only the entries in `files`, so only notepad.exe and paint.exe can resolve.
class FakeSystem : public tw::ProgramPathEnvironment {
public:
    std::string WindowsFolder() const override { return "W:"; }
    std::string SystemFolder() const override { return "S:"; }
    std::string ProgramFilesFolder() const override { return "P:"; }
    std::string ProgramFolder() const override { return "A:\\"; }
    std::string CurrentFolder() const override { return "C:"; }
    bool RegisteredApplication(const std::string&, std::string&, std::string&) const override { return false; }
    std::string ExpandEnvironment(const std::string& text) const override { return text; }
    std::string PathVariable() const override { return ""; }
    bool FileExists(const std::string& p) const override { return files.count(p) > 0; }

    std::set<std::string> files{"S:\\notepad.exe", "W:\\paint.exe"};
};

// Fills the four edited fields and leaves the rest of the record at its defaults.
ExternalTool Tool(const std::string& title, const std::string& command, const std::string& arguments = "",
                  const std::string& path = "")
{
    ExternalTool tool;
    tool.title = title;
    tool.command = command;
    tool.arguments = arguments;
    tool.path = path;
    return tool;
}

class ExternalToolsFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test works under its own tw_tools_<test name>/ tree, with user, program,
        // program/German and program/defaults folders.
        root = std::string("tw_tools_") + testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        for (const char* sub : {"", "user/", "program/", "program/German/", "program/defaults/"})
            MakeFolder(root + sub);
        folders.user = root + "user/";
        folders.program = root + "program/";
        folders.language = root + "program/German/";
        folders.defaults = root + "program/defaults/";
        // Clears list files left by an earlier run before the test writes its own.
        RemoveLists();
    }
    void TearDown() override
    {
        RemoveLists();
        // Children are listed before their parents because rmdir only removes empty folders.
        for (const char* sub : {"user/", "program/German/", "program/defaults/", "program/", ""})
            rmdir((root + sub).c_str());
    }
    void RemoveLists()
    {
        for (const std::string* folder : {&folders.user, &folders.program, &folders.language, &folders.defaults})
            std::remove((*folder + "ExtTools.ini").c_str());
    }
    static void MakeFolder(const std::string& path)
    {
#ifdef _WIN32
        // The Windows runtime's mkdir takes no mode.
        mkdir(path.c_str());
#else
        mkdir(path.c_str(), 0700);
#endif
    }
    // Binary mode keeps CRLF and other bytes exactly as given, on every platform.
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Tool i gets the title "Tool i", the command "ti.exe", arguments "-a" and path $WINDIR.
    static std::vector<ExternalTool> Many(std::size_t count)
    {
        std::vector<ExternalTool> tools;
        for (std::size_t i = 0; i < count; ++i)
            tools.push_back(Tool("Tool " + std::to_string(i), "t" + std::to_string(i) + ".exe", "-a", "$WINDIR"));
        return tools;
    }

    std::string root;
    tw::ToolFolders folders;
};

TEST_F(ExternalToolsFiles, ListComesFromTheFirstFolderThatHasOne)
{
    Write(folders.defaults + "ExtTools.ini", "[Defaults]\r\ncommand=d.exe\r\n");
    Write(folders.language + "ExtTools.ini", "[Language]\r\ncommand=l.exe\r\n");
    // With no program list, the language folder's list wins over the defaults.
    const tw::LoadedTools loaded = tw::LoadTools(folders);
    EXPECT_EQ(loaded.tools[0].title, "Language");
    EXPECT_EQ(loaded.path, folders.language + "ExtTools.ini");
    EXPECT_EQ(loaded.unread, "");
    Write(folders.program + "ExtTools.ini", "[Program]\r\ncommand=p.exe\r\n");
    EXPECT_EQ(tw::LoadTools(folders).tools[0].title, "Program");
    // The per-user list counts only while the program's folder cannot be written.
    Write(folders.user + "ExtTools.ini", "[User]\r\ncommand=u.exe\r\n");
    EXPECT_EQ(tw::LoadTools(folders).tools[0].title, "Program");
    folders.programWritable = false;
    EXPECT_EQ(tw::LoadTools(folders).tools[0].title, "User");
    EXPECT_EQ(folders.SaveFolder(), folders.user);
    // Pictures are looked up in the language folder, then the defaults.
    EXPECT_EQ(folders.PictureOrder(), (std::vector<std::string>{folders.language, folders.defaults}));
}

TEST_F(ExternalToolsFiles, AnOversizedListIsPassedOverAndMarkedUnread)
{
    Write(folders.defaults + "ExtTools.ini", "[Defaults]\r\ncommand=d.exe\r\n");
    // The program list is over the limit, so loading moves on to the defaults.
    Write(folders.program + "ExtTools.ini", "[Huge]\r\n" + std::string(tw::tools::kMaxListBytes, ' '));
    const tw::LoadedTools loaded = tw::LoadTools(folders);
    ASSERT_EQ(loaded.tools.size(), 1u);
    EXPECT_EQ(loaded.tools[0].title, "Defaults");
    // The passed-over list is where a save would go: it must not be written over.
    EXPECT_EQ(loaded.unread, folders.program + "ExtTools.ini");
}

TEST_F(ExternalToolsFiles, SectionsAreToolsInFileOrder)
{
    // "[  ]" has a blank title and yields no tool. Its command=blank.exe is dropped with it, which
    // is why tools[1] is Other.
    Write(folders.program + "ExtTools.ini",
          "[Edit]\ncommand=one.exe\narguments= -x \npath=$WINDIR\nicon=edit.bmp\n[  ]\ncommand=blank.exe\n"
          "[Other]\n[Edit]\ncommand=two.exe\n");
    const std::vector<ExternalTool> tools = tw::LoadTools(folders).tools;
    ASSERT_EQ(tools.size(), 3u);
    EXPECT_EQ(tools[0].command, "one.exe");
    // Values keep their surrounding blanks.
    EXPECT_EQ(tools[0].arguments, " -x ");
    EXPECT_EQ(tools[0].icon, "edit.bmp");
    // -1 means no picture has been assigned yet.
    EXPECT_EQ(tools[0].imageIndex, -1);
    EXPECT_EQ(tools[1].title, "Other");
    EXPECT_EQ(tools[1].command, "");
    // A second section of the same title is a tool of its own, with its own values.
    EXPECT_EQ(tools[2].title, "Edit");
    EXPECT_EQ(tools[2].command, "two.exe");
    EXPECT_EQ(tools[2].arguments, "");
}

TEST_F(ExternalToolsFiles, LongListsDuplicatesAndLongValuesComeBackUnchanged)
{
    const std::string path = folders.program + "ExtTools.ini";
    // 10000 tools, a duplicated title, a 5000-character argument and a 2 MB command. Together they
    // must still load whole, so `unread` stays empty.
    std::vector<ExternalTool> tools = Many(10000);
    tools[1].title = tools[0].title;  // the same title twice, different commands
    tools[2].arguments = std::string(5000, 'a');
    tools[3].command = std::string(2 * 1024 * 1024, 'c');  // a 2 MB line
    tools[4].path = "  $WINDIR ";
    ASSERT_TRUE(tw::SaveTools(path, tools));
    const tw::LoadedTools back = tw::LoadTools(folders);
    EXPECT_EQ(back.unread, "");
    ASSERT_EQ(back.tools.size(), tools.size());
    for (std::size_t i = 0; i < tools.size(); ++i) {
        // SameEditedFields is the comparison used for the round trip, tool by tool.
        ASSERT_TRUE(tw::SameEditedFields(back.tools[i], tools[i])) << i;
    }
    // Written back unchanged as well.
    const std::string text = Read(path);
    ASSERT_TRUE(tw::SaveTools(path, back.tools));
    // A save of what was loaded must reproduce the file byte for byte.
    EXPECT_TRUE(Read(path) == text);
}

// Each typed title maps to a stored one, and storing the result again changes nothing. Brackets
// are swapped only where shown: a leading "[" and any "]" become round. "=" becomes "-", line
// breaks become blanks, the ends are trimmed, and a blank title becomes the fallback.
TEST(ExternalToolTitles, TitlesTheListCannotHoldAreRepaired)
{
    const struct {
        const char* typed;
        const char* stored;
    } rows[] = {
        {"Paint", "Paint"},         {"a]b", "a)b"},      {" [start", "(start"}, {"a[b", "a[b"}, {"x=y", "x-y"},
        {"two\r\nlines", "two  lines"}, {"  padded\t", "padded"}, {"", "<New Tool>"}, {" \n ", "<New Tool>"},
    };
    for (const auto& row : rows) {
        const std::string stored = tw::StorableTitle(row.typed, "<New Tool>");
        EXPECT_EQ(stored, row.stored) << row.typed;
        // What is stored comes back as it is.
        EXPECT_EQ(tw::StorableTitle(stored, "<New Tool>"), stored);
    }
    // RepairTitles applies the same rule to every record, using the text it is given for blank
    // titles.
    tw::ExternalToolEditor editor({Tool("a=b", "c"), Tool("", "d")});
    editor.RepairTitles("New");
    EXPECT_EQ(editor.Records()[0].title, "a-b");
    EXPECT_EQ(editor.Records()[1].title, "New");
}

TEST_F(ExternalToolsFiles, FileIsWrittenWholeAndReadBack)
{
    std::vector<ExternalTool> tools = {Tool("Notepad", "notepad.exe", "", "$WINDIR")};
    tools[0].icon = "np.bmp";
    const std::string path = folders.program + "ExtTools.ini";
    ASSERT_TRUE(tw::SaveTools(path, tools));
    // Sections are written in the order command, arguments, path, icon. An empty arguments line is
    // still written.
    EXPECT_EQ(Read(path), "[Notepad]\r\ncommand=notepad.exe\r\narguments=\r\npath=$WINDIR\r\nicon=np.bmp\r\n");

    // 55 tools: the dialog shows 50, the other five stay behind the edited ones.
    ExternalToolList list(Many(55));
    // Only the first 50 tools are edited. DiffersFrom compares just those, so an identical copy
    // counts as unchanged.
    std::vector<ExternalTool> edited(list.Tools().begin(), list.Tools().begin() + 50);
    EXPECT_FALSE(list.DiffersFrom(edited));
    edited[3].arguments = "changed";
    EXPECT_TRUE(list.DiffersFrom(edited));
    // ReplaceAll puts the 50 edited tools first and keeps tools 50–54 after them, as the reload
    // below shows.
    list.ReplaceAll(edited);
    EXPECT_TRUE(list.Modified());
    ASSERT_TRUE(tw::SaveTools(path, list.Tools()));
    const std::vector<ExternalTool> back = tw::LoadTools(folders).tools;
    ASSERT_EQ(back.size(), 55u);
    EXPECT_EQ(back[3].arguments, "changed");
    EXPECT_EQ(back[54].title, "Tool 54");
}

// The program list exists, so after it is emptied the defaults stay out.
TEST_F(ExternalToolsFiles, AnEmptiedListStaysEmpty)
{
    Write(folders.defaults + "ExtTools.ini", "[Defaults]\r\ncommand=d.exe\r\n");
    Write(folders.program + "ExtTools.ini", "[Mine]\r\ncommand=m.exe\r\n");
    ExternalToolList list(tw::LoadTools(folders).tools);
    // An empty edit of a non-empty list counts as a change.
    EXPECT_TRUE(list.DiffersFrom({}));
    list.ReplaceAll({});
    ASSERT_TRUE(tw::SaveTools(folders.program + "ExtTools.ini", list.Tools()));
    EXPECT_EQ(Read(folders.program + "ExtTools.ini"), "");
    EXPECT_TRUE(tw::LoadTools(folders).tools.empty());
}

TEST_F(ExternalToolsFiles, AFailedSaveLeavesTheOldFile)
{
    const std::string path = folders.program + "ExtTools.ini";
    Write(path, "[Old]\r\ncommand=o.exe\r\n");
    // The save into a folder that does not exist fails, and the list elsewhere keeps its old text.
    EXPECT_FALSE(tw::SaveTools(root + "missing/ExtTools.ini", Many(2)));
    EXPECT_EQ(Read(path), "[Old]\r\ncommand=o.exe\r\n");
}

TEST(ExternalToolList, NamesAndTextsFollowTheResolvedCommand)
{
    const FakeSystem system;
    // Tool commands are 33550 plus the index. Missing.exe does not resolve. " paint.exe" resolves
    // despite its leading blank but has no title.
    ExternalToolList list({Tool("Editor", "notepad.exe"), Tool("Gone", "missing.exe"), Tool("", " paint.exe")});
    EXPECT_EQ(list.DisplayName(0, system), "Editor");
    EXPECT_EQ(list.DisplayName(1, system), "");
    // A blank after "=" does not hide the program; without title and friendly name there
    // is no name to show.
    std::string path;
    EXPECT_EQ(list.DisplayName(2, system, &path), "");
    EXPECT_EQ(path, "W:\\paint.exe");
    // The text is the name, a newline, then the resolved path. 33551 does not resolve and 33553 is
    // past the end, so both give "".
    EXPECT_EQ(list.CommandText(33550, system), "Editor\nS:\\notepad.exe");
    EXPECT_EQ(list.CommandText(33551, system), "");
    EXPECT_EQ(list.CommandText(33553, system), "");
    // 33552 − 33550 gives index 2; 33549 is below the first tool command.
    EXPECT_EQ(list.IndexOfCommand(33552), 2);
    EXPECT_EQ(list.IndexOfCommand(33549), -1);
}

TEST(ExternalToolList, LaunchExpandsFoldersAndTheSelectedFile)
{
    const FakeSystem system;
    // The command has blanks at both ends, and $FILE and $WINDIR are to be replaced. The third
    // tool has no $FILE, so the selected file is ignored there.
    std::vector<ExternalTool> tools = {Tool("Editor", " notepad.exe ", "/p $FILE", "$WINDIR\\x"),
                                       Tool("Gone", "missing.exe"), Tool("Plain", "paint.exe", "-a  b")};
    // 63 tools in all, so commands run up to 33612.
    for (int i = 0; i < 60; ++i)
        tools.push_back(Tool("More", "paint.exe"));
    const ExternalToolList list(tools);
    auto launch = tw::PrepareLaunch(list, 33550, "D:\\icons\\a b.dll", system);
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->program, "S:\\notepad.exe");
    // The file contains a blank, so it is quoted where $FILE stood.
    EXPECT_EQ(launch->arguments, "/p \"D:\\icons\\a b.dll\"");
    EXPECT_EQ(launch->folder, "W:\\x");
    // With no file selected, $FILE is replaced by nothing.
    EXPECT_EQ(tw::PrepareLaunch(list, 33550, "", system)->arguments, "/p ");
    EXPECT_EQ(tw::PrepareLaunch(list, 33552, "f", system)->arguments, "-a  b");
    EXPECT_FALSE(tw::PrepareLaunch(list, 33551, "", system));
    // 33599 is index 49 and runs. 33600 is index 50 and does not, so only the first 50 tools can
    // be started.
    EXPECT_TRUE(tw::PrepareLaunch(list, 33599, "", system));
    EXPECT_FALSE(tw::PrepareLaunch(list, 33600, "", system));
    EXPECT_FALSE(tw::PrepareLaunch(ExternalToolList(), 33550, "", system));
}

TEST(ExternalToolEditor, EnablingFollowsCountAndSelection)
{
    using Enabling = tw::ExternalToolEditor::Enabling;
    struct Row {
        std::size_t count;
        int selected;
        Enabling expected;  // add, remove/browse/edits, up, down
    };
    // Add is off only at 50 rows. With nothing selected, every other control is off. Up is off on
    // the first row and down on the last.
    const Row rows[] = {
        {0, -1, {true, false, false, false}}, {1, 0, {true, true, false, false}},
        {3, -1, {true, false, false, false}}, {3, 0, {true, true, false, true}},
        {3, 1, {true, true, true, true}},     {3, 2, {true, true, true, false}},
        {50, 49, {false, true, true, false}},
    };
    for (const Row& row : rows) {
        std::vector<ExternalTool> tools(row.count, Tool("t", "c"));
        tw::ExternalToolEditor editor(tools);
        editor.Select(row.selected);
        EXPECT_TRUE(editor.States() == row.expected) << row.count << " " << row.selected;
    }
}

TEST(ExternalToolEditor, AddRemoveAndMoveKeepTheSelection)
{
    // Trace: Add gives a,b,c,New with New selected. MoveUp gives a,b,New,c. Removing c, the last
    // row, selects row 0. Removing a leaves b,New, and MoveDown swaps them.
    tw::ExternalToolEditor editor({Tool("a", ""), Tool("b", ""), Tool("c", "")});
    EXPECT_EQ(editor.Selected(), -1);
    ASSERT_TRUE(editor.Add("<New Tool>"));
    EXPECT_EQ(editor.Selected(), 3);
    editor.MoveUp();
    EXPECT_EQ(editor.Selected(), 2);
    EXPECT_EQ(editor.Records()[2].title, "<New Tool>");
    editor.Select(3);
    editor.Remove();  // the last row went: the first is selected
    EXPECT_EQ(editor.Selected(), 0);
    editor.Remove();
    EXPECT_EQ(editor.Selected(), 0);
    EXPECT_EQ(editor.Records()[0].title, "b");
    editor.MoveDown();
    EXPECT_EQ(editor.Records()[1].title, "b");
    editor.Remove();
    editor.Remove();
    EXPECT_EQ(editor.Count(), 0u);
    EXPECT_EQ(editor.Selected(), -1);

    std::vector<ExternalTool> many(55, Tool("t", "c"));
    tw::ExternalToolEditor full(many);
    // The editor takes only the first 50 of 55 tools, and at 50 Add refuses.
    EXPECT_EQ(full.Count(), 50u);
    EXPECT_FALSE(full.Add("x"));
}

}  // namespace
