// Where the program lives, and the order in which a tool's command is searched for.
#include <gtest/gtest.h>

#include "shell/ProgramLocation.h"
#include "shell/ResolveProgramPath.h"

#include <set>

namespace {
using tw::ProgramLocation;

// Drive keeps the colon, Directory keeps both separators, Name loses the extension, and Extension
// keeps its dot; ProgramFolder is drive plus directory. An empty path gives empty parts, and a
// path with forward slashes and no drive still yields a folder with its trailing slash.
TEST(ProgramLocation, SplitsTheProgramsPath)
{
    ProgramLocation location("C:\\Program Files\\Tarnwick\\Tarnwick.exe");
    EXPECT_EQ(location.Drive(), "C:");
    EXPECT_EQ(location.Directory(), "\\Program Files\\Tarnwick\\");
    EXPECT_EQ(location.Name(), "Tarnwick");
    EXPECT_EQ(location.Extension(), ".exe");
    EXPECT_EQ(location.ProgramFolder(), "C:\\Program Files\\Tarnwick\\");
    EXPECT_EQ(location.ProgramName(), "Tarnwick");

    ProgramLocation empty("");
    EXPECT_EQ(empty.ProgramFolder(), "");
    EXPECT_EQ(empty.ProgramName(), "");
    EXPECT_EQ(ProgramLocation("/usr/bin/tarnwick-cli").ProgramFolder(), "/usr/bin/");
}

TEST(ProgramLocation, KnowsTheRunningProgram)
{
    const auto& self = ProgramLocation::Instance();
    EXPECT_FALSE(self.FullPath().empty());
    EXPECT_NE(self.ProgramName().find("tw_shell_core_tests"), std::string::npos);
    EXPECT_TRUE(tw::FileExists(self.FullPath()));
    EXPECT_FALSE(tw::FileExists(""));
}

// A made-up system: every folder is distinct, the files that "exist" are listed.
class FakeEnvironment : public tw::ProgramPathEnvironment {
public:
    // Every folder is a distinct letter, so a result shows which one matched. Only the program
    // folder ends in a backslash, and the cases expect "W:\x.exe" from "W:", so the resolver
    // supplies a missing separator and doesn't double it.
    std::string WindowsFolder() const override { return "W:"; }
    std::string SystemFolder() const override { return "S:"; }
    std::string ProgramFilesFolder() const override { return "P:"; }
    std::string ProgramFolder() const override { return "A:\\"; }
    std::string CurrentFolder() const override { return "C:"; }
    // Only tool.exe is registered, and its open command quotes a program that holds an environment
    // placeholder.
    bool RegisteredApplication(const std::string& command, std::string& friendly, std::string& open) const override
    {
        if (command != "tool.exe")
            return false;
        friendly = friendlyCache;
        open = "\"%TOOLS%\\Tool.EXE\" /open \"%1\"";
        return true;
    }
    // Only the first %TOOLS% is replaced; 7 is the length of that placeholder.
    std::string ExpandEnvironment(const std::string& text) const override
    {
        std::string result = text;
        const auto at = result.find("%TOOLS%");
        if (at != std::string::npos)
            result.replace(at, 7, "T:\\Tools");
        return result;
    }
    std::string PathVariable() const override { return path; }
    // Existence is an exact, case-sensitive match against the set, which is why the registered
    // case lists the lower-cased path.
    bool FileExists(const std::string& p) const override { return files.count(p) > 0; }

    std::set<std::string> files;
    std::string friendlyCache;
    std::string path;
};

// The cases give the search order: the command as given, then the program, current, system and
// Windows folders, then PATH pieces from left to right. Empty pieces and the missing Q:\none are
// skipped, so D: wins over E:. Each $ placeholder is replaced wherever it occurs, an empty command
// finds nothing, and friendly is always cleared.
TEST(ResolveProgramPath, TakesTheFirstCandidateThatExists)
{
    struct Case {
        const char* command;
        std::set<std::string> files;
        const char* expected;
    } cases[] = {
        {"x.exe", {"x.exe", "A:\\x.exe"}, "x.exe"},
        {"$SYSDIR\\x.exe", {"S:\\x.exe"}, "S:\\x.exe"},
        {"$WINDIR$SYSDIR$PROGRAMFILES$WINDIR", {"W:S:P:W:"}, "W:S:P:W:"},
        {"x.exe", {"A:\\x.exe", "C:\\x.exe"}, "A:\\x.exe"},
        {"x.exe", {"C:\\x.exe", "S:\\x.exe"}, "C:\\x.exe"},
        {"x.exe", {"S:\\x.exe", "W:\\x.exe"}, "S:\\x.exe"},
        {"x.exe", {"W:\\x.exe", "D:\\x.exe"}, "W:\\x.exe"},
        {"x.exe", {"E:\\x.exe", "D:\\x.exe"}, "D:\\x.exe"},
        {"x.exe", {}, ""},
        {"", {"A:\\", "C:\\"}, ""},
    };
    for (const auto& c : cases) {
        FakeEnvironment env;
        env.files = c.files;
        env.path = ";;Q:\\none;D:;E:;";
        std::string friendly = "stale";
        EXPECT_EQ(tw::ResolveProgramPath(c.command, friendly, env), c.expected) << c.command;
        EXPECT_EQ(friendly, "") << c.command;
    }
}

// The program part of the open command is taken from its quotes, expanded and lower-cased to
// "t:\tools\tool.exe" before the existence check. When the cache is empty and the file is missing,
// the result is empty but friendly gets the path.
TEST(ResolveProgramPath, RegisteredApplicationResolvesToItsLowerCasedProgram)
{
    FakeEnvironment env;
    env.files = {"t:\\tools\\tool.exe"};
    env.friendlyCache = "Tool Deluxe";
    std::string friendly;
    EXPECT_EQ(tw::ResolveProgramPath("tool.exe", friendly, env), "t:\\tools\\tool.exe");
    EXPECT_EQ(friendly, "Tool Deluxe");

    env.friendlyCache.clear();
    env.files.clear();
    EXPECT_EQ(tw::ResolveProgramPath("tool.exe", friendly, env), "");
    EXPECT_EQ(friendly, "t:\\tools\\tool.exe") << "the path stands in for a missing friendly name";
}

}  // namespace
