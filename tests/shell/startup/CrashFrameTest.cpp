// The exception frame around the program's run: a fault or an uncaught C++ exception in
// the body reaches the crash filter with the frame's location, and the run ends with -1.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "shell/crash/CrashFrame_win.h"

namespace {

DWORD g_seenCode = 0;
std::string g_seenLocation;
int g_filterCalls = 0;

LONG HandleEverything(EXCEPTION_POINTERS* info, const char* location)
{
    ++g_filterCalls;
    g_seenCode = info->ExceptionRecord->ExceptionCode;
    g_seenLocation = location;
    return EXCEPTION_EXECUTE_HANDLER;
}

class CrashFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_seenCode = 0;
        g_seenLocation.clear();
        g_filterCalls = 0;
        tw::SetCrashFilter(&HandleEverything);
    }
    void TearDown() override { tw::SetCrashFilter(nullptr); }
};

__attribute__((noinline)) int Fault()
{
    volatile int* nowhere = nullptr;
    return *nowhere;
}

}  // namespace

TEST_F(CrashFrame, NormalRunKeepsItsExitCode)
{
    EXPECT_EQ(tw::RunInCrashFrame([] { return 1; }, "here"), 1);
    EXPECT_EQ(g_filterCalls, 0);
}

TEST_F(CrashFrame, FaultReachesTheFilterAndEndsWithMinusOne)
{
    EXPECT_EQ(tw::RunInCrashFrame([] { return Fault(); }, "DevOvorUri - _tWinMain"), -1);
    EXPECT_EQ(g_filterCalls, 1);
    EXPECT_EQ(g_seenCode, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    EXPECT_EQ(g_seenLocation, "DevOvorUri - _tWinMain");
    // The frame is gone afterwards: the thread runs on, and a second frame works again.
    EXPECT_EQ(tw::RunInCrashFrame([] { return 5; }, "again"), 5);
}

TEST_F(CrashFrame, UncaughtCppExceptionReachesTheFilter)
{
    EXPECT_EQ(tw::RunInCrashFrame([]() -> int { throw std::runtime_error("lost"); }, "here"), -1);
    EXPECT_EQ(g_seenCode, tw::kCppExceptionCode);
}

TEST_F(CrashFrame, ExceptionsCaughtInsideNeverReachTheFilter)
{
    auto body = []() -> int {
        try {
            throw std::runtime_error("handled");
        } catch (const std::exception&) {
            return 3;
        }
    };
    EXPECT_EQ(tw::RunInCrashFrame(body, "here"), 3);
    EXPECT_EQ(g_filterCalls, 0);
}
