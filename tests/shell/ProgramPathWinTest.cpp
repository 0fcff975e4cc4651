// Program path resolution on the real system folders, registry and PATH, and the
// program's message boxes.
#include <gtest/gtest.h>

#include "shell/ProgramLocation.h"
#include "shell/ResolveProgramPath.h"
#include "shell/ShowMessage_win.h"
#include "tests/shell/settings/RegistryTestKeys_win.h"
#include "tests/support/WinProcess.h"

#include <algorithm>
#include <cctype>
#include <thread>

namespace {

// The system folder comes back without a trailing backslash, so callers add "\\" themselves.
std::string SystemFolder()
{
    char buffer[MAX_PATH];
    GetSystemDirectoryA(buffer, MAX_PATH);
    return buffer;
}

// Results are lowered where the resolver or the system may change letter case, so comparisons
// ignore it.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// ProgramFolder must equal BinDir, trailing separator included; the extension's case is not fixed,
// so it is lowered first.
TEST(ProgramPathWin, ProgramLocationIsTheTestProgram)
{
    const auto& location = tw::ProgramLocation::Instance();
    EXPECT_EQ(location.ProgramFolder(), twtest::BinDir());
    EXPECT_EQ(location.ProgramName(), "tw_shell_win_tests");
    EXPECT_EQ(Lower(location.Extension()), ".exe");
}

// notepad.exe is found through the search with letter case that may differ, while $SYSDIR is
// replaced verbatim. An existing folder is returned unchanged, and FileExists accepts wildcard
// patterns.
TEST(ProgramPathWin, SystemFoldersPlaceholdersAndFolders)
{
    std::string friendly = "stale";
    EXPECT_EQ(Lower(tw::ResolveProgramPath("notepad.exe", friendly)), Lower(SystemFolder() + "\\notepad.exe"));
    EXPECT_EQ(friendly, "");
    EXPECT_EQ(tw::ResolveProgramPath("$SYSDIR\\notepad.exe", friendly), SystemFolder() + "\\notepad.exe");
    EXPECT_EQ(tw::ResolveProgramPath("C:\\windows", friendly), "C:\\windows");
    EXPECT_EQ(tw::ResolveProgramPath("no-such-tool-here.exe", friendly), "");
    EXPECT_EQ(tw::ResolveProgramPath("", friendly), "");
    EXPECT_TRUE(tw::FileExists(SystemFolder() + "\\*.dll"));
    EXPECT_FALSE(tw::FileExists(SystemFolder() + "\\*.no-such-extension"));
}

TEST(ProgramPathWin, RegisteredApplicationGivesItsProgramAndFriendlyName)
{
    // Registry strings are written with their terminating null: "Fake Tool" is nine characters, so
    // the length is 10, and the command gets '\0' appended.
    twtest::ScopedRegistryTree app(HKEY_CLASSES_ROOT, "Applications\\twfaketool.exe");
    app.Set("shell", "FriendlyCache", REG_SZ, std::string("Fake Tool", 10));
    const std::string command = "\"%TW_FAKE_TOOL_DIR%\\tw_shell_win_tests.exe\" \"%1\"";
    app.Set("shell\\open\\command", nullptr, REG_SZ, command + '\0');
    // The trailing separator is dropped because the command already puts "\\" after the variable.
    // The command names this test executable, so the file surely exists.
    std::string dir = twtest::BinDir();
    dir.pop_back();
    SetEnvironmentVariableA("TW_FAKE_TOOL_DIR", dir.c_str());

    std::string friendly;
    EXPECT_EQ(tw::ResolveProgramPath("twfaketool.exe", friendly),
              Lower(twtest::BinDir() + "tw_shell_win_tests.exe"));
    EXPECT_EQ(friendly, "Fake Tool");
    SetEnvironmentVariableA("TW_FAKE_TOOL_DIR", nullptr);
}

TEST(ProgramPathWin, SearchPathSkipsEmptyPieces)
{
    // The file exists only in a new folder that PATH lists after two empty pieces and a missing
    // folder, so it can be found only by skipping those.
    const std::string folder = twtest::BinDir() + "tw_path_test";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string file = folder + "\\twonpath.exe";
    CloseHandle(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    char oldPath[8192] = {};
    GetEnvironmentVariableA("PATH", oldPath, sizeof(oldPath));
    SetEnvironmentVariableA("PATH", (";;C:\\no-such-folder;" + folder + ";").c_str());

    std::string friendly;
    EXPECT_EQ(tw::ResolveProgramPath("twonpath.exe", friendly), file);

    // The old PATH, the file and the folder are restored or removed, so later tests see the
    // original environment.
    SetEnvironmentVariableA("PATH", oldPath);
    DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
}

// EnumChildWindows calls this for each child; it appends the child's text to the string passed in
// param, and returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectText(HWND child, LPARAM param)
{
    char text[256] = {};
    GetWindowTextA(child, text, sizeof(text));
    *reinterpret_cast<std::string*>(param) += text;
    return TRUE;
}

TEST(ProgramPathWin, ShowMessageUsesTheProgramNameAsCaption)
{
    std::string caption;
    std::string texts;
    // ShowMessage blocks until its box closes, so this thread polls every 50 ms, up to 200 times
    // (about 10 seconds), for a dialog-class window titled with the program name. It then records
    // the caption and the child texts and posts IDOK to close the box.
    std::thread closer([&] {
        for (int i = 0; i < 200; ++i) {
            HWND box = FindWindowA("#32770", "tw_shell_win_tests");
            if (box) {
                char text[256] = {};
                GetWindowTextA(box, text, sizeof(text));
                caption = text;
                EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&texts));
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(50);
        }
    });
    // The %1% and %2% placeholders take 3 and 7, so the expected text is "3 of 7 icon(s)".
    const int result = tw::ShowMessage(MB_OK, "%1% of %2% icon(s)", 3, 7);
    closer.join();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(caption, "tw_shell_win_tests");
    EXPECT_NE(texts.find("3 of 7 icon(s)"), std::string::npos) << texts;
}

}  // namespace
