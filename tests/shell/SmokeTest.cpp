// The whole chain, end to end: the cross-compiled program starts under Wine, shows its
// main window, and ends with the message loop's exit code when the window is closed.
#include <gtest/gtest.h>

#include "shell/ProductIdentity.h"
#include "tests/support/WinProcess.h"

TEST(Smoke, MainWindowOpensAndClosesWithExitCode1)
{
    twtest::ChildProcess app;
    ASSERT_TRUE(app.Start("Tarnwick.exe"));
    HWND frame = twtest::WaitForWindow(tw::product::kMainWindowClass, app.Id(), 20000);
    ASSERT_NE(frame, nullptr);

    char title[64] = {};
    GetWindowTextA(frame, title, sizeof(title));
    EXPECT_STREQ(title, "Tarnwick v1.9");
    RECT rect = {};
    GetWindowRect(frame, &rect);
    EXPECT_EQ(rect.right - rect.left, 600);
    EXPECT_EQ(rect.bottom - rect.top, 400);

    PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Wait(20000), 1u);
}
