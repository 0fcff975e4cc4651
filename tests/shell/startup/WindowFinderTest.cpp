// The window finder inside the test process: recognising the program's main window among
// windows of the same class, the single-instance check against a stand-in first instance,
// and the answers the guard gives on the main window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shell/WindowFinder.h"
#include "tests/shell/startup/FakeWindow.h"

using tw::CWindowFinder;
using twtest::FakeWindow;

namespace {

// Holds what the finder's message handling reports: whether it took the message, the result it
// set, and each path it passed on.
struct GuardAnswer {
    bool handled;
    LRESULT result;
    std::vector<std::string> paths;
};

// Each call uses a fresh finder whose path handler records every path and returns true; the window
// handle is null and wParam is 0.
GuardAnswer Ask(UINT message, LPARAM lParam)
{
    CWindowFinder finder;
    GuardAnswer answer = {false, 0, {}};
    finder.SetPathHandler([&](const char* path) {
        answer.paths.push_back(path);
        return true;
    });
    // The return value says whether the message was handled; answer.result receives the result the
    // finder sets.
    answer.handled = finder.ProcessWindowMessage(nullptr, message, 0, lParam, answer.result);
    return answer;
}

GuardAnswer SendCopyData(ULONG_PTR tag, const char* bytes, DWORD size)
{
    // The cast is needed only because lpData is not const; the data lives on this frame through
    // the synchronous Ask call.
    COPYDATASTRUCT data = {tag, size, const_cast<char*>(bytes)};
    return Ask(WM_COPYDATA, reinterpret_cast<LPARAM>(&data));
}

}  // namespace

TEST(WindowFinderAnswers, IsMeIsAnsweredWithItsOwnIdentifier)
{
    UINT isMe = RegisterWindowMessageA("UWM_Tarnwick_IsMe");
    ASSERT_NE(isMe, 0u);
    EXPECT_EQ(CWindowFinder().IsMeMessage(), isMe);
    GuardAnswer answer = Ask(isMe, 0);
    EXPECT_TRUE(answer.handled);
    EXPECT_EQ(answer.result, static_cast<LRESULT>(isMe));
    EXPECT_FALSE(Ask(WM_USER + 7, 0).handled);
}

TEST(WindowFinderAnswers, ForwardedPathReachesTheHandler)
{
    const char path[] = "C:\\Program Files\\app.dll";
    // sizeof counts the NUL, so 25 bytes go in while the handler gets the 24-character path.
    GuardAnswer answer = SendCopyData(100, path, sizeof(path));
    EXPECT_TRUE(answer.handled);
    EXPECT_EQ(answer.result, 1);
    EXPECT_EQ(answer.paths, std::vector<std::string>{path});
}

TEST(WindowFinderAnswers, EmptyPathIsAnsweredButNotOpened)
{
    // A single NUL byte is answered with 1 but never reaches the handler.
    GuardAnswer answer = SendCopyData(100, "", 1);
    EXPECT_TRUE(answer.handled);
    EXPECT_EQ(answer.result, 1);
    EXPECT_TRUE(answer.paths.empty());
}

TEST(WindowFinderAnswers, TextIsNeverReadPastItsSize)
{
    // No NUL within cbData: the text ends where the data ends.
    GuardAnswer answer = SendCopyData(100, "abcdef", 3);
    EXPECT_TRUE(answer.handled);
    EXPECT_EQ(answer.paths, std::vector<std::string>{"abc"});
    // A NUL inside the data ends the text there.
    answer = SendCopyData(100, "ab\0cd", 5);
    EXPECT_EQ(answer.paths, std::vector<std::string>{"ab"});
}

TEST(WindowFinderAnswers, ForeignCopyDataIsLeftToOthers)
{
    // The wrong tag, a zero size and a null lParam each leave the message unhandled.
    EXPECT_FALSE(SendCopyData(99, "x.dll", 6).handled);
    EXPECT_FALSE(SendCopyData(100, "x.dll", 0).handled);
    EXPECT_FALSE(Ask(WM_COPYDATA, 0).handled);
    // A tagged message without data is answered but carries no path.
    GuardAnswer answer = SendCopyData(100, nullptr, 4);
    EXPECT_TRUE(answer.handled);
    EXPECT_TRUE(answer.paths.empty());
}

TEST(WindowFinderSearch, FindsOnlyTheWindowThatAnswers)
{
    // With no window of the class answering the is-me message, the search comes back null.
    EXPECT_EQ(CWindowFinder().FindMainWindow(), nullptr);
    FakeWindow program(FakeWindow::Role::Program);
    FakeWindow decoy(FakeWindow::Role::Decoy);  // newer, so it comes first in z-order
    CWindowFinder finder;
    // The decoy is met first but does not answer, so the search passes over it, and FoundWindow
    // keeps the handle that was found.
    EXPECT_EQ(finder.FindMainWindow(), program.Handle());
    EXPECT_EQ(finder.FoundWindow(), program.Handle());
}

TEST(WindowFinderSearch, DecoyAloneIsNotTheProgram)
{
    FakeWindow decoy(FakeWindow::Role::Decoy);
    EXPECT_EQ(CWindowFinder().FindMainWindow(), nullptr);
}

TEST(SingleInstance, SecondInstanceForwardsItsPathToTheFirst)
{
    CWindowFinder first;
    // The first finder sees no other instance; it stays alive for the whole test while the later
    // finders run their checks.
    ASSERT_FALSE(first.AnotherInstanceRunning("", false));
    FakeWindow program(FakeWindow::Role::Program);

    const std::string path = "D:\\icons\\set.icl";
    CWindowFinder second;
    // Each later finder reports another instance. The second sends its path with the NUL, and the
    // third sends an empty path as a lone NUL.
    EXPECT_TRUE(second.AnotherInstanceRunning(path, false));
    CWindowFinder third;
    EXPECT_TRUE(third.AnotherInstanceRunning("", false));

    auto received = program.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].tag, 100u);
    EXPECT_EQ(received[0].size, path.size() + 1);  // the path and its NUL
    EXPECT_EQ(received[0].bytes, path + '\0');
    EXPECT_EQ(received[1].size, 1u);
    EXPECT_EQ(received[1].bytes, std::string(1, '\0'));
}

TEST(SingleInstance, WaitsForTheFirstInstanceToShowItsWindow)
{
    CWindowFinder first;
    ASSERT_FALSE(first.AnotherInstanceRunning("", false));
    std::unique_ptr<FakeWindow> program;
    // The program window appears only after 1200 ms, while the second finder is already searching
    // on this thread.
    std::thread starter([&] {
        Sleep(1200);
        program.reset(new FakeWindow(FakeWindow::Role::Program));
    });
    DWORD start = GetTickCount();
    CWindowFinder second;
    bool another = second.AnotherInstanceRunning("late.dll", false);
    DWORD elapsed = GetTickCount() - start;
    starter.join();
    EXPECT_TRUE(another);
    // An elapsed time between 1 and 5 seconds shows that the finder waited for the late window
    // instead of giving up at once.
    EXPECT_GE(elapsed, 1000u);
    EXPECT_LT(elapsed, 5000u);
    ASSERT_EQ(program->Received().size(), 1u);
    // The eight characters and their NUL make 9 bytes.
    EXPECT_EQ(program->Received()[0].bytes, std::string("late.dll", 9));
}

TEST(SingleInstance, TakesOverWhenTheFirstInstanceEndsMeanwhile)
{
    // The first finder is held by a pointer so the other thread can destroy it mid-test.
    auto first = std::make_unique<CWindowFinder>();
    ASSERT_FALSE(first->AnotherInstanceRunning("", false));
    std::thread ender([&] {
        Sleep(1200);
        first.reset();
    });
    DWORD start = GetTickCount();
    CWindowFinder second;
    bool another = second.AnotherInstanceRunning("x.dll", false);
    DWORD elapsed = GetTickCount() - start;
    ender.join();
    // Once the first finder is gone and no window has answered, the second finder reports no other
    // instance.
    EXPECT_FALSE(another);
    EXPECT_GE(elapsed, 1000u);
    EXPECT_LT(elapsed, 5000u);
}

TEST(SingleInstance, ActivatesOnlyAnInstanceThatTookThePath)
{
    CWindowFinder first;
    ASSERT_FALSE(first.AnotherInstanceRunning("", false));
    {
        // The stand-in windows start hidden: activation is what shows them.
        FakeWindow refusing(FakeWindow::Role::Program, 0);
        CWindowFinder second;
        EXPECT_TRUE(second.AnotherInstanceRunning("a.dll", true));
        EXPECT_EQ(refusing.Received().size(), 1u);
        EXPECT_FALSE(IsWindowVisible(refusing.Handle()));
    }
    // This window answers 1, so it takes the path and activation shows it.
    FakeWindow taking(FakeWindow::Role::Program, 1);
    CWindowFinder third;
    EXPECT_TRUE(third.AnotherInstanceRunning("a.dll", true));
    EXPECT_TRUE(IsWindowVisible(taking.Handle()));
}
