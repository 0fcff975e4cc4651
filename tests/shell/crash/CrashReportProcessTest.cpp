// Crashing the real Tarnwick.exe (through its TARNWICK_CRASH_TEST hook) in a folder of its
// own, with a stand-in viewer that notes how it was started.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "shell/ProductIdentity.h"
#include "tests/shell/crash/CrashSandbox.h"
#include "tests/support/WinProcess.h"

namespace {

using twtest::CrashSandbox;

// The exit code of a program ended by the crash frame, compared as unsigned, so -1 reads as
// 0xFFFFFFFF.
const unsigned long kCrashExit = 0xFFFFFFFF;  // -1

class CrashReportProcess : public ::testing::Test {
protected:
    // Each test gets a fresh sandbox holding the program and, under the viewer's name, the probe
    // that records its arguments.
    void SetUp() override
    {
        ASSERT_TRUE(sandbox_.Copy("Tarnwick.exe", "Tarnwick.exe"));
        ASSERT_TRUE(sandbox_.Copy("tw_viewer_probe.exe", "Faultpost.exe"));
    }
    std::string Program() const { return sandbox_.Folder() + "Tarnwick.exe"; }
    std::string Report() const { return CrashSandbox::ReadText(sandbox_.Folder() + "ERRORLOG.TXT"); }
    std::vector<std::string> ViewerStarts() const
    {
        // One line per start of the viewer; empty until it has started.
        return CrashSandbox::Lines(CrashSandbox::ReadText(sandbox_.Folder() + "viewer-args.txt"));
    }
    // Waits a little for the viewer, which runs on its own.
    std::vector<std::string> WaitForViewer() const
    {
        // Polls up to 100 × 100 ms = 10 s.
        for (int i = 0; i < 100 && ViewerStarts().empty(); ++i)
            Sleep(100);
        return ViewerStarts();
    }

    CrashSandbox sandbox_;
};

std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line, std::size_t from = 0)
{
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i] == line)
            return i;
    }
    // Returns lines.size() when the line is absent; callers check this with ASSERT_LT or compare
    // against it.
    return lines.size();
}

TEST_F(CrashReportProcess, WriteFaultLeavesAFullReportAndStartsTheViewer)
{
    // An earlier report is replaced whole.
    std::ofstream(sandbox_.Folder() + "ERRORLOG.TXT") << "an earlier report\n";
    // The "write" hook makes the program write to an unmapped address, reported as 0000bad0 in the
    // fault line.
    ASSERT_EQ(twtest::RunCrashing(Program(), "write"), kCrashExit);
    std::vector<std::string> starts = WaitForViewer();
    ASSERT_EQ(starts.size(), 1u);
    // With the report in the program folder, the viewer gets only the quoted program name. Compare
    // the temporary-folder case, where the report path follows.
    EXPECT_EQ(starts[0], "\"" + sandbox_.Folder() + "Faultpost.exe\" \"Tarnwick.exe\"");

    std::vector<std::string> lines = CrashSandbox::Lines(Report());
    ASSERT_GT(lines.size(), 40u);
    EXPECT_EQ(lines[0], "Tarnwick caused an Access Violation (0xc0000005) ");
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("in module Tarnwick\\.exe at [0-9a-f]{4}:[0-9a-f]{8}\\.")))
        << lines[1];
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Exception handler called in DevOvorUri - _tWinMain.");
    EXPECT_EQ(lines[4].rfind("Error occurred at ", 0), 0u);
    EXPECT_EQ(lines[5].rfind(Program() + ", run by ", 0), 0u) << lines[5];
    EXPECT_TRUE(std::regex_match(lines[6], std::regex("Operating system:  .+ \\(\\d+\\.\\d+\\.\\d+\\)\\.")));
    EXPECT_TRUE(std::regex_match(lines[7], std::regex("\\d+ processor\\(s\\), type \\d+\\.")));
    EXPECT_TRUE(std::regex_match(lines[8], std::regex("\\d+% memory in use\\.")));
    EXPECT_TRUE(std::regex_match(lines[14], std::regex("\\d+ MBytes user address space free\\.")));
    EXPECT_EQ(lines[15], "Write to location 0000bad0 caused an access violation.");

    // Registers and code bytes.
    std::size_t context = IndexOf(lines, "Context:");
    // The context block always starts at index 17, after the fault detail at 15 and a blank line.
    ASSERT_EQ(context, 17u);
    const char* registerLines[] = {"EDI:    0x%  ESI: 0x%  EAX:   0x%", "EBX:    0x%  ECX: 0x%  EDX:   0x%",
                                   "EIP:    0x%  EBP: 0x%  SegCs: 0x%", "EFlags: 0x%  ESP: 0x%  SegSs: 0x%"};
    for (int i = 0; i < 4; ++i) {
        // Each % becomes exactly eight lowercase hex digits.
        std::string pattern = std::regex_replace(registerLines[i], std::regex("%"), "[0-9a-f]{8}");
        EXPECT_TRUE(std::regex_match(lines[context + 1 + i], std::regex(pattern))) << lines[context + 1 + i];
    }
    EXPECT_EQ(lines[context + 6], "Bytes at CS:EIP:");
    EXPECT_TRUE(std::regex_match(lines[context + 7], std::regex("([0-9a-f]{2} ){16}"))) << lines[context + 7];

    // The stack: words in columns, the characters always in the same column.
    std::size_t stack = IndexOf(lines, "Stack:");
    ASSERT_LT(stack, lines.size());
    std::size_t line = stack + 1;
    const std::regex full("0x[0-9a-f]{8}: ([0-9a-f]{8} ){4}[\\x20-\\x7e]{16}");
    // A last row may hold 1 to 4 words, padded with 9-space columns so its characters start in the
    // same column. With one word this gives 12 + 9 + 27 + 4 = 52 characters, which is why no row
    // may be shorter.
    const std::regex last("0x[0-9a-f]{8}: ([0-9a-f]{8} ){1,4}( {9}){0,3}[\\x20-\\x7e]{4,16}");
    for (; line < lines.size() && !lines[line].empty(); ++line) {
        bool isLast = line + 1 < lines.size() && lines[line + 1].empty();
        EXPECT_TRUE(std::regex_match(lines[line], isLast ? last : full)) << lines[line];
        EXPECT_GE(lines[line].size(), 52u);
    }
    // More than 10 stack rows are expected.
    EXPECT_GT(line - stack, 10u);

    // The module list names the program with its version, and the end line closes it.
    std::size_t module = IndexOf(lines, Program());
    ASSERT_LT(module, lines.size());
    EXPECT_EQ(lines[module - 1], "Module 1");
    // The program itself is loaded at image base 0x00400000.
    EXPECT_TRUE(std::regex_match(lines[module + 1], std::regex("Image Base: 0x00400000  Image Size: 0x[0-9a-f]{8}")));
    EXPECT_EQ(lines[module + 4], "Version Information:");
    EXPECT_EQ(lines[module + 5], "   Company:    Vexmoor");
    EXPECT_EQ(lines[module + 6], "   Product:    Tarnwick");
    EXPECT_EQ(lines[module + 8], "   FileVer:    1.9.0.100");
    EXPECT_EQ(lines[module + 9], "   ProdVer:    1.9.0.100");
    EXPECT_NE(IndexOf(lines, "Module 2"), lines.size());
    EXPECT_EQ(lines.back(), "===== [end of ERRORLOG.TXT] =====");
    EXPECT_EQ(Report().find("an earlier report"), std::string::npos);
    EXPECT_EQ(GetFileAttributesA((sandbox_.Folder() + "ERRORLOG.NEW").c_str()), INVALID_FILE_ATTRIBUTES);

    // The diagnostic log holds what the run wrote before the fault, and the report names it.
    EXPECT_EQ(lines[lines.size() - 3], "Diagnostic log: " + sandbox_.Folder() + "R3OZev.htm");
    EXPECT_NE(CrashSandbox::ReadText(sandbox_.Folder() + "R3OZev.htm").find("Tarnwick v1.9 started"),
              std::string::npos);
}

TEST_F(CrashReportProcess, EachFaultIsNamedInTheFirstLines)
{
    struct Case {
        const char* hook;
        const char* firstLine;
        const char* detail;  // a line that must follow, or null
    };
    const Case cases[] = {
        {"read", "Tarnwick caused an Access Violation (0xc0000005) ",
         "Read from location 0000bad0 caused an access violation."},
        {"divide", "Tarnwick caused an Integer Divide by Zero (0xc0000094) ", nullptr},
        {"cpp", "Tarnwick caused a Microsoft C++ Exception (0xe06d7363) ", nullptr},
        {"stack", "Tarnwick caused a Stack Overflow (0xc00000fd) ", nullptr},
        {"wndproc", "Tarnwick caused an Access Violation (0xc0000005) ",
         "Write to location 0000bad0 caused an access violation."},
    };
    for (const Case& c : cases) {
        // Deleting the report first ensures each case reads its own report, not the previous
        // case's.
        DeleteFileA((sandbox_.Folder() + "ERRORLOG.TXT").c_str());
        EXPECT_EQ(twtest::RunCrashing(Program(), c.hook), kCrashExit) << c.hook;
        std::vector<std::string> lines = CrashSandbox::Lines(Report());
        ASSERT_GT(lines.size(), 16u) << c.hook;
        EXPECT_EQ(lines[0], c.firstLine);
        if (c.detail)
            EXPECT_EQ(lines[15], c.detail);
        else
            EXPECT_EQ(lines[15], "");
        EXPECT_EQ(lines.back(), "===== [end of ERRORLOG.TXT] =====");
    }
}

TEST_F(CrashReportProcess, WithoutTheHookTheProgramRunsNormally)
{
    // Started directly, without RunCrashing, so the test sets no hook.
    twtest::ChildProcess child;
    ASSERT_TRUE(child.StartProgram(Program()));
    HWND frame = twtest::WaitForWindow(tw::product::kMainWindowClass, child.Id(), 20000);
    ASSERT_NE(frame, nullptr);
    PostMessageA(frame, WM_CLOSE, 0, 0);
    // Closing the main window normally ends the program with exit code 1.
    EXPECT_EQ(child.Wait(20000), 1u);
    EXPECT_EQ(GetFileAttributesA((sandbox_.Folder() + "ERRORLOG.TXT").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(CrashReportProcess, UnwritableProgramFolderPutsReportAndLogIntoTheTemporaryFolder)
{
    // Folders in the places of report and log: the files cannot be created there, even by root.
    CreateDirectoryA((sandbox_.Folder() + "ERRORLOG.TXT").c_str(), nullptr);
    CreateDirectoryA((sandbox_.Folder() + "R3OZev.htm").c_str(), nullptr);
    std::string temp = sandbox_.MakeFolder("temp");
    // TMP and TEMP point at a private folder for this run only.
    ASSERT_EQ(twtest::RunCrashing(Program(), "write", temp), kCrashExit);
    std::vector<std::string> starts = WaitForViewer();
    ASSERT_EQ(starts.size(), 1u);
    // When the report cannot go into the program folder, its full path is passed as a second
    // quoted argument.
    EXPECT_EQ(starts[0], "\"" + sandbox_.Folder() + "Faultpost.exe\" \"Tarnwick.exe\" \"" + temp + "ERRORLOG.TXT\"");
    std::vector<std::string> lines = CrashSandbox::Lines(CrashSandbox::ReadText(temp + "ERRORLOG.TXT"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Tarnwick caused an Access Violation (0xc0000005) ");
    EXPECT_EQ(lines.back(), "===== [end of ERRORLOG.TXT] =====");
    EXPECT_EQ(lines[lines.size() - 3], "Diagnostic log: " + temp + "R3OZev.htm");
    EXPECT_NE(CrashSandbox::ReadText(temp + "R3OZev.htm").find("Tarnwick v1.9 started"), std::string::npos);
}

TEST_F(CrashReportProcess, NoViewerWhenNoReportCanBeCreated)
{
    CreateDirectoryA((sandbox_.Folder() + "ERRORLOG.TXT").c_str(), nullptr);
    std::string temp = sandbox_.MakeFolder("temp");
    CreateDirectoryA((temp + "ERRORLOG.TXT").c_str(), nullptr);
    unsigned long code = twtest::RunCrashing(Program(), "write", temp);
    // Neither the crash code nor 259, the code RunCrashing returns when the program is still
    // running after 60 s.
    EXPECT_NE(code, kCrashExit);
    EXPECT_NE(code, 259u);
    // Gives a viewer that might wrongly start time to write its args file.
    Sleep(500);
    EXPECT_TRUE(ViewerStarts().empty());
}

TEST_F(CrashReportProcess, ASecondFaultDuringTheReportWritesNoSecondReport)
{
    ASSERT_TRUE(sandbox_.Copy("tw_crash_twice.exe", "tw_crash_twice.exe"));
    // 10 + the second call's answer: 0, go on searching, without a report.
    EXPECT_EQ(twtest::RunCrashing(sandbox_.Folder() + "tw_crash_twice.exe", ""), 10u);
    std::string report = Report();
    // The report starts with the first fault and contains nothing of the second.
    EXPECT_EQ(report.rfind("tw_crash_twice caused an Access Violation (0xc0000005) \r\n", 0), 0u);
    EXPECT_EQ(report.find("Divide"), std::string::npos);
    // Exactly one end marker: its first and last occurrences are at the same place.
    EXPECT_EQ(report.find("[end of"), report.rfind("[end of"));
    EXPECT_EQ(WaitForViewer().size(), 1u);
}

}  // namespace
