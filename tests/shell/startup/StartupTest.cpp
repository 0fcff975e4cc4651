// Tarnwick.exe started for real: one instance per user, a second start hands its path to
// the first and ends with exit code 0, and a path reaches the running program's frame
// (shown in status pane 1, or named in pane 0 when it yields no icons) whether it came on the
// command line or from a second start.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "shell/ProductIdentity.h"
#include "tests/shell/startup/FakeWindow.h"
#include "tests/support/IconFixtures.h"
#include "tests/support/WinProcess.h"

using twtest::ChildProcess;
using twtest::FakeWindow;
using twtest::StatusPaneText;

namespace {

const char* const kClass = tw::product::kMainWindowClass;
const char kMutexName[] = "{46FE3ED6-BE61-4ee7-B513-EC11F227D312}";

// Polls until the path has reached the frame or time runs out: pane 1 shows a path that was
// read, pane 0 names one that yielded nothing (the view keeps what it showed then). Returns
// the path so found, or pane 1's text.
std::string WaitForPathPane(HWND frame, const std::string& expected, DWORD timeoutMs = 5000)
{
    DWORD start = GetTickCount();
    std::string text;
    for (;;) {
        text = StatusPaneText(frame, 1);
        // A path that names no file reaches the frame too: status pane 0 then says why,
        // naming the file (the path pane keeps what was shown before).
        const std::string name = expected.substr(expected.find_last_of("\\/") + 1);
        if (StatusPaneText(frame, 0).rfind(name + " ", 0) == 0)
            text = expected;
        if (text == expected || GetTickCount() - start > timeoutMs)
            return text;
        Sleep(50);
    }
}

// A running first instance, closed again at the end of a test like a user closes it.
class RunningProgram {
public:
    explicit RunningProgram(const std::string& args = std::string())
    {
        if (process_.Start("Tarnwick.exe", args))
            frame_ = twtest::WaitForWindow(kClass, process_.Id(), 20000);
    }
    ~RunningProgram()
    {
        if (IsWindow(frame_)) {
            PostMessageA(frame_, WM_CLOSE, 0, 0);
            process_.Wait(10000);
        }
    }
    HWND Frame() const { return frame_; }
    ChildProcess& Process() { return process_; }

private:
    ChildProcess process_;
    HWND frame_ = nullptr;
};

// A name relative to the test's current folder, as a start from that folder resolves it.
std::string Absolute(const char* name)
{
    char buffer[MAX_PATH] = {};
    GetFullPathNameA(name, MAX_PATH, buffer, nullptr);
    return buffer;
}

// Starts Tarnwick.exe as a second instance and returns its exit code.
DWORD RunSecondStart(const std::string& args)
{
    ChildProcess second;
    if (!second.Start("Tarnwick.exe", args))
        return 0xDEAD;
    return second.Wait(30000);
}

// Files of the most groups and entries their formats can name: the program lists them,
// answers and closes when asked.
TEST(LargeFiles, TheProgramAnswersAndClosesOverFilesOfTheMostEntries)
{
    const twtest::Bytes icon = twtest::MakeBitmapImage(16, 16, 4);
    const twtest::Bytes entries = twtest::MakeSharedGroupDirectory(0xFFFF, static_cast<std::uint32_t>(icon.size()));
    const twtest::CTempDir dir;
    const std::string module = dir.File("entries.dll");  // two groups of 65535 entries each
    twtest::WriteBytesToFile(module, twtest::MakeSharedGroupsModule(2, false, entries, icon));
    const std::string library = dir.File("groups.icl");
    twtest::WriteBytesToFile(library, twtest::MakeSharedGroupsLibrary(icon));
    for (const std::string& path : {module, library}) {
        RunningProgram program("\"" + path + "\"");
        HWND frame = program.Frame();
        ASSERT_NE(frame, nullptr) << path;
        std::string count;
        for (DWORD start = GetTickCount(); GetTickCount() - start < 60000; Sleep(100)) {
            count = StatusPaneText(frame, 2);
            if (count.find("icon(s)") != std::string::npos)
                break;
        }
        EXPECT_NE(count.find("icon(s)"), std::string::npos) << path << ": " << count;
        DWORD_PTR result = 0;
        EXPECT_TRUE(SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result)) << path;
        PostMessageA(frame, WM_CLOSE, 0, 0);
        EXPECT_NE(program.Process().Wait(30000), static_cast<DWORD>(STILL_ACTIVE)) << path;
    }
}

}  // namespace

TEST(Startup, PathOnTheCommandLineReachesTheFrameOnceItStands)
{
    RunningProgram app("\"C:\\Icon Sets\\tools.dll\"");
    ASSERT_NE(app.Frame(), nullptr);
    EXPECT_EQ(WaitForPathPane(app.Frame(), "C:\\Icon Sets\\tools.dll"), "C:\\Icon Sets\\tools.dll");
    PostMessageA(app.Frame(), WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Process().Wait(20000), 1u);
}

TEST(Startup, SecondStartForwardsItsPathAndEndsWithZero)
{
    RunningProgram first;
    ASSERT_NE(first.Frame(), nullptr);
    EXPECT_EQ(RunSecondStart("\"Z:\\tmp\\some icons.icl\""), 0u);
    EXPECT_EQ(WaitForPathPane(first.Frame(), "Z:\\tmp\\some icons.icl"), "Z:\\tmp\\some icons.icl");
    EXPECT_EQ(first.Process().Wait(0), static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_EQ(twtest::WaitForWindow(kClass, 0, 0), first.Frame());  // no second main window came up
}

TEST(Startup, ForwardedPathIsExtractedByTheRunningProgram)
{
    RunningProgram first;
    ASSERT_NE(first.Frame(), nullptr);
    const std::string program = twtest::BinDir() + "Tarnwick.exe";  // carries the program icon
    EXPECT_EQ(RunSecondStart("\"" + program + "\""), 0u);
    EXPECT_EQ(WaitForPathPane(first.Frame(), program), program);
    // The icons were read: the first of them is selected ("1 of N icon(s)").
    std::string count;
    for (int i = 0; i < 100 && count.rfind("1 of ", 0) != 0; ++i, Sleep(50))
        count = StatusPaneText(first.Frame(), 2);
    EXPECT_EQ(count.rfind("1 of ", 0), 0u) << count;
    EXPECT_NE(count.find(" icon(s)"), std::string::npos) << count;
}

TEST(Startup, RelativePathOfASecondStartIsResolvedInItsOwnFolder)
{
    RunningProgram first;
    ASSERT_NE(first.Frame(), nullptr);
    char home[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, home);
    char other[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, other);
    ASSERT_TRUE(SetCurrentDirectoryA(other));  // the second start inherits this folder
    const std::string expected = Absolute("x9.dll");
    DWORD code = RunSecondStart("x9.dll");
    SetCurrentDirectoryA(home);
    EXPECT_EQ(code, 0u);
    EXPECT_NE(expected, Absolute("x9.dll"));
    EXPECT_EQ(WaitForPathPane(first.Frame(), expected), expected);
}

TEST(Startup, SecondStartWithoutPathRestoresTheFirstButOpensNothing)
{
    RunningProgram first;
    ASSERT_NE(first.Frame(), nullptr);
    ASSERT_EQ(RunSecondStart("first.dll"), 0u);
    const std::string firstDll = Absolute("first.dll");
    ASSERT_EQ(WaitForPathPane(first.Frame(), firstDll), firstDll);

    ShowWindow(first.Frame(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(first.Frame()));
    EXPECT_EQ(RunSecondStart(""), 0u);
    EXPECT_FALSE(IsIconic(first.Frame()));
    EXPECT_EQ(WaitForPathPane(first.Frame(), firstDll, 0), firstDll);
}

TEST(Startup, DecoyOfTheSameClassIsNotTakenForTheProgram)
{
    RunningProgram first;
    ASSERT_NE(first.Frame(), nullptr);
    FakeWindow decoy(FakeWindow::Role::Decoy);  // newest, so the search meets it first
    EXPECT_EQ(RunSecondStart("decoy-test.dll"), 0u);
    EXPECT_EQ(WaitForPathPane(first.Frame(), Absolute("decoy-test.dll")), Absolute("decoy-test.dll"));
    EXPECT_TRUE(decoy.Alive());
}

TEST(Startup, SecondStartSendsThePathWithItsNulUnderTag100)
{
    // The test process plays the running program: it holds the mutex and shows a window
    // that answers the is-me question.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kMutexName);
    ASSERT_NE(mutex, nullptr);
    ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    {
        FakeWindow program(FakeWindow::Role::Program);
        EXPECT_EQ(RunSecondStart("\"D:\\a b\\c.exe\""), 0u);
        EXPECT_EQ(RunSecondStart(""), 0u);
        auto received = program.Received();
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0].tag, 100u);
        EXPECT_EQ(received[0].bytes, std::string("D:\\a b\\c.exe", 13));
        EXPECT_EQ(received[1].tag, 100u);
        EXPECT_EQ(received[1].bytes, std::string(1, '\0'));
    }
    CloseHandle(mutex);
}

TEST(Startup, TakesOverWhenTheFirstInstanceEndsBeforeShowingItsWindow)
{
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kMutexName);
    ASSERT_NE(mutex, nullptr);
    ChildProcess app;
    ASSERT_TRUE(app.Start("Tarnwick.exe", "waited.dll"));
    Sleep(1200);
    EXPECT_EQ(app.Wait(0), static_cast<DWORD>(STILL_ACTIVE));  // still looking for a first instance
    CloseHandle(mutex);

    HWND frame = twtest::WaitForWindow(kClass, app.Id(), 20000);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(WaitForPathPane(frame, Absolute("waited.dll")), Absolute("waited.dll"));
    PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Wait(20000), 1u);
}

TEST(Startup, ForwardedTextIsNeverReadPastItsSize)
{
    RunningProgram first;
    ASSERT_NE(first.Frame(), nullptr);
    char bytes[] = "abcdef";
    COPYDATASTRUCT data = {100, 3, bytes};  // no NUL within the three bytes
    EXPECT_EQ(SendMessageA(first.Frame(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 1);
    EXPECT_EQ(WaitForPathPane(first.Frame(), "abc"), "abc");

    COPYDATASTRUCT foreign = {99, sizeof(bytes), bytes};
    EXPECT_EQ(SendMessageA(first.Frame(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&foreign)), 0);
    UINT isMe = RegisterWindowMessageA("UWM_Tarnwick_IsMe");
    EXPECT_EQ(SendMessageA(first.Frame(), isMe, 0, 0), static_cast<LRESULT>(isMe));
    EXPECT_EQ(WaitForPathPane(first.Frame(), "abc", 0), "abc");
}
