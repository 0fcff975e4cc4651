// The crash report viewer: it shows any report it is given, whole or cut to what it can
// carry, in its window "Tarnwick crash report", and closes normally.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

#include "tests/shell/crash/CrashSandbox.h"
#include "tests/support/WinProcess.h"

namespace {

// The control id of the report text in the viewer's dialog.
const int kReportText = 1001;

struct Shown {
    // Stays false when the viewer could not be started, or no window with the right title
    // appeared.
    bool opened = false;
    std::string text;
    DWORD exitCode = 0;
};

// Starts the viewer on a report, reads its view and closes it.
Shown ShowInViewer(const std::string& report)
{
    Shown shown;
    twtest::ChildProcess viewer;
    // The arguments have the same shape the crash code passes: the program name, then the report
    // path.
    if (!viewer.Start("Faultpost.exe", "\"Tarnwick.exe\" \"" + report + "\""))
        return shown;
    // The viewer's window is a dialog.
    HWND window = twtest::WaitForWindow("#32770", viewer.Id(), 30000);
    char title[64] = {};
    GetWindowTextA(window, title, sizeof(title));
    // A null window leaves the title empty, so both failures return before the dialog is used.
    if (!window || std::string(title) != "Tarnwick crash report")
        return shown;
    shown.opened = true;
    HWND view = GetDlgItem(window, kReportText);
    LRESULT length = SendMessageA(view, WM_GETTEXTLENGTH, 0, 0);
    // The buffer is one longer than the text, for the terminator WM_GETTEXT writes, then cut back
    // to the reported length.
    shown.text.assign(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(view, WM_GETTEXT, shown.text.size(), reinterpret_cast<LPARAM>(&shown.text[0]));
    shown.text.resize(static_cast<std::size_t>(length));
    PostMessageA(window, WM_CLOSE, 0, 0);
    // Waits up to 20 s for the exit that follows WM_CLOSE.
    shown.exitCode = viewer.Wait(20000);
    return shown;
}

class Faultpost : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        std::string path = sandbox_.Folder() + name;
        // Written in binary mode, so the bytes reach the file unchanged, including CR and NUL.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    twtest::CrashSandbox sandbox_;
};

TEST_F(Faultpost, ShowsANormalReportWhole)
{
    const std::string report = "Tarnwick caused an Access Violation (0xc0000005) \r\nin module Tarnwick.exe.\r\n\r\n"
                               "===== [end of ERRORLOG.TXT] =====\r\n";
    Shown shown = ShowInViewer(Write("ERRORLOG.TXT", report));
    ASSERT_TRUE(shown.opened);
    EXPECT_EQ(shown.text, report);
    EXPECT_EQ(shown.exitCode, 0u);
}

TEST_F(Faultpost, ShowsADamagedReportWithoutFailing)
{
    std::string bytes;
    unsigned seed = 12345;
    for (int i = 0; i < 65536; ++i) {
        // A fixed seed makes this linear congruential sequence give the same bytes each run. Bits
        // 16 to 23 of each step supply every byte value, NUL and line-break bytes included.
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>(seed >> 16);
    }
    Shown shown = ShowInViewer(Write("damaged.txt", bytes));
    ASSERT_TRUE(shown.opened);
    // Line breaks only ever get longer, becoming CRLF, and NULs are replaced rather than dropped,
    // so the text cannot be shorter than the input.
    EXPECT_GE(shown.text.size(), bytes.size());
    EXPECT_EQ(shown.text.find('\0'), std::string::npos);
    EXPECT_EQ(shown.exitCode, 0u);
}

TEST_F(Faultpost, ShowsOnlyTheBeginningOfAHugeReport)
{
    const std::string path = sandbox_.Folder() + "huge.txt";
    {
        // 80-byte lines fill a block of just over 1 MiB, and 100 blocks make about 100 MiB.
        std::string line(78, 'x');
        line += "\r\n";
        std::string block;
        while (block.size() < 1024 * 1024)
            block += line;
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 100; ++i)
            out << block;
    }
    Shown shown = ShowInViewer(path);
    ASSERT_TRUE(shown.opened);
    // At most 4 MiB of report, plus room for the notice about what was left out.
    EXPECT_LE(shown.text.size(), 4u * 1024 * 1024 + 256);
    EXPECT_NE(shown.text.find("only its first 4096 KB are shown."), std::string::npos);
    EXPECT_EQ(shown.exitCode, 0u);
}

TEST_F(Faultpost, SaysSoWhenTheReportIsMissing)
{
    // A missing report still opens the window, with a message in place of the report.
    Shown shown = ShowInViewer(sandbox_.Folder() + "gone.txt");
    ASSERT_TRUE(shown.opened);
    EXPECT_NE(shown.text.find("could not be opened"), std::string::npos);
}

}  // namespace
