// The frame inside the real program: what a user's session leaves in the registry, and
// what the next start makes of it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ProductIdentity.h"
#include "tests/support/WinProcess.h"

namespace {

// All five values in kValues live under this Settings subkey of the product key.
const std::string kSettings = std::string(tw::product::kProductKeyPath) + "\\Settings";
const char* const kValues[] = {"Placement", "ViewFlags", "BaseViewFlags", "band0", "FolderPane"};

// Each delete's result is ignored, so a value that is already absent does not stop the others.
void ForgetValues()
{
    for (const char* name : kValues)
        ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kSettings.c_str(), name);
}

// The query carries the wanted title in and the matching window out through the LPARAM of
// EnumChildWindows. `found` stays null when nothing matches.
struct PaneQuery {
    const char* title;
    HWND found;
};

BOOL CALLBACK MatchPane(HWND hwnd, LPARAM param)
{
    auto* query = reinterpret_cast<PaneQuery*>(param);
    char name[64] = {}, text[64] = {};
    ::GetClassNameA(hwnd, name, sizeof(name));
    ::GetWindowTextA(hwnd, text, sizeof(text));
    // Both the class name and the title must match. Returning FALSE stops the enumeration at the
    // first match.
    if (lstrcmpA(name, "TarnwickPaneContainer") == 0 && lstrcmpA(text, query->title) == 0) {
        query->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The window exists before it is built; it is shown once it is complete.
HWND WaitForFrame(twtest::ChildProcess& app)
{
    // This waits up to 20000 ms for a main-class window owned by the child's process id, then up
    // to 200 × 50 ms for it to become visible.
    HWND frame = twtest::WaitForWindow(tw::product::kMainWindowClass, app.Id(), 20000);
    for (int i = 0; frame && i < 200 && !::IsWindowVisible(frame); ++i)
        ::Sleep(50);
    // The frame restores its placement on its first paint and saves it only after that;
    // a close posted before the paint would overtake it, so make the paint happen now.
    for (int i = 0; frame && i < 200 && ::GetUpdateRect(frame, nullptr, FALSE); ++i) {
        ::UpdateWindow(frame);
        ::Sleep(10);
    }
    // A null result means no window appeared, and every caller asserts on that.
    return frame;
}

// EnumChildWindows visits descendants at every depth, so a pane nested inside splitters is still
// found.
HWND FindPane(HWND frame, const char* title)
{
    PaneQuery query = {title, nullptr};
    ::EnumChildWindows(frame, MatchPane, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

class FrameProcess : public ::testing::Test {
protected:
    // The values are removed both before and after each test, so every run starts from defaults
    // and leaves nothing behind.
    void SetUp() override { ForgetValues(); }
    void TearDown() override { ForgetValues(); }
};

TEST_F(FrameProcess, ASessionsChoicesComeBackAtTheNextStart)
{
    {
        twtest::ChildProcess app;
        ASSERT_TRUE(app.Start("Tarnwick.exe"));
        HWND frame = WaitForFrame(app);
        ASSERT_NE(frame, nullptr);
        HWND explorer = FindPane(frame, "Explorer");
        ASSERT_NE(explorer, nullptr);
        EXPECT_TRUE(::IsWindowVisible(explorer));
        ::SendMessageA(frame, WM_COMMAND, 101, 0);     // Explorer Pane
        ::SendMessageA(frame, WM_COMMAND, 33339, 0);   // Lock the Toolbars
        ::SendMessageA(frame, WM_COMMAND, 59393, 0);   // Status Bar
        EXPECT_FALSE(::IsWindowVisible(explorer));
        ::PostMessageA(frame, WM_CLOSE, 0, 0);
        // A close ends the process with exit code 1.
        EXPECT_EQ(app.Wait(20000), 1u);
    }
    std::vector<BYTE> value;
    ASSERT_TRUE(twtest::ReadUserValue(kSettings.c_str(), "ViewFlags", value));
    ASSERT_EQ(value.size(), 4u);
    // ViewFlags is a four-byte little-endian DWORD. Only the low byte holds the explorer bit 0x08.
    EXPECT_EQ(value[0], 0x08);
    ASSERT_TRUE(twtest::ReadUserValue(kSettings.c_str(), "BaseViewFlags", value));
    ASSERT_EQ(value.size(), 4u);
    // The low three bytes are rebuilt little-endian. The lock bit 0x10000 is set and the status
    // bar bit 0x1000 is clear.
    EXPECT_EQ(value[0] | value[1] << 8 | value[2] << 16, 0x10000) << "locked, status bar hidden";
    ASSERT_TRUE(twtest::ReadUserValue(kSettings.c_str(), "Placement", value));
    // 44 bytes is the size of WINDOWPLACEMENT: three UINTs, two POINTs and a RECT.
    EXPECT_EQ(value.size(), 44u);

    twtest::ChildProcess again;
    ASSERT_TRUE(again.Start("Tarnwick.exe"));
    HWND frame = WaitForFrame(again);
    ASSERT_NE(frame, nullptr);
    HWND explorer = FindPane(frame, "Explorer");
    ASSERT_NE(explorer, nullptr);
    EXPECT_FALSE(::IsWindowVisible(explorer));
    HWND status = ::GetDlgItem(frame, 59393);
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(::IsWindowVisible(status));
    RECT rect = {};
    ::GetWindowRect(frame, &rect);
    EXPECT_EQ(rect.right - rect.left, 600);
    EXPECT_EQ(rect.bottom - rect.top, 400);
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(again.Wait(20000), 1u);
}

TEST_F(FrameProcess, EndingTheSessionKeepsWhatACloseKeeps)
{
    const std::string recent = std::string(tw::product::kRecentFilesKeyPath) + "\\Recent Document List";
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, recent.c_str(), "DocumentCount");

    twtest::ChildProcess app;
    ASSERT_TRUE(app.Start("Tarnwick.exe"));
    HWND frame = WaitForFrame(app);
    ASSERT_NE(frame, nullptr);
    ::SetWindowPos(frame, nullptr, 30, 40, 640, 480, SWP_NOZORDER);
    // Logging off: the session ends, and the process with it, without a WM_DESTROY.
    ::SendMessageA(frame, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    ::SendMessageA(frame, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    ::TerminateProcess(app.Handle(), 0);
    // The wait's result is not checked, because TerminateProcess set the exit code to 0.
    app.Wait(20000);

    std::vector<BYTE> value;
    ASSERT_TRUE(twtest::ReadUserValue(kSettings.c_str(), "Placement", value));
    ASSERT_EQ(value.size(), 44u);
    // Offset 28 is rcNormalPosition, past the three UINTs and two POINTs, so normal[0] is left and
    // normal[2] is right. Their difference is the 640 width given to SetWindowPos.
    const LONG* normal = reinterpret_cast<const LONG*>(value.data() + 28);
    EXPECT_EQ(normal[2] - normal[0], 640);
    ASSERT_TRUE(twtest::ReadUserValue(kSettings.c_str(), "band0", value));
    EXPECT_EQ(value.size(), 80u);
    EXPECT_TRUE(twtest::ReadUserValue(kSettings.c_str(), "FolderPane", value));
    // DocumentCount was deleted at the start, so finding it now shows that it was written during
    // the session end.
    EXPECT_TRUE(twtest::ReadUserValue(recent.c_str(), "DocumentCount", value));
}

}  // namespace
