// Pieces of the crash report tested in place: the guarded reads, the exception names, the
// version reader's fields; and the diagnostic log as the program uses it.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/win/Firewall.h"
#include "shell/crash/CrashFrame_win.h"
#include "shell/crash/CrashReportModules_win.h"
#include "shell/crash/CrashReport_win.h"
#include "shell/log/DiagnosticLog.h"
#include "shell/log/ProgramLog_win.h"
#include "tests/support/WinProcess.h"

namespace {

TEST(CrashReportParts, GuardedCopyReportsUnreadableMemory)
{
    // Two pages are committed and filled with 0x5A, then the second is made inaccessible. The 16
    // bytes just below offset 0x1000 stay readable, and any range crossing 0x1000 faults.
    BYTE* pages = static_cast<BYTE*>(VirtualAlloc(nullptr, 0x2000, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    std::memset(pages, 0x5A, 0x2000);
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(pages + 0x1000, 0x1000, PAGE_NOACCESS, &old));

    BYTE bytes[16] = {};
    // This range ends exactly at the boundary (0xFF0 to 0xFFF), so the whole copy succeeds and the
    // last byte holds the fill value.
    EXPECT_TRUE(tw::CopyGuarded(bytes, pages + 0x1000 - 16, 16));
    EXPECT_EQ(bytes[15], 0x5A);
    // A range that runs into the unreadable page, and an address nothing maps.
    EXPECT_FALSE(tw::CopyGuarded(bytes, pages + 0x1000 - 8, 16));
    EXPECT_FALSE(tw::CopyGuarded(bytes, reinterpret_cast<const void*>(0x10), 4));
    // The thread goes on normally afterwards.
    EXPECT_TRUE(tw::CopyGuarded(bytes, pages, 1));
    // MEM_RELEASE needs size 0 and the base VirtualAlloc returned; it frees both pages whatever
    // their protection.
    VirtualFree(pages, 0, MEM_RELEASE);
}

// What the filter below saw: whether it ran on a stack of its own, whether a guarded read
// of nothing failed there and one of readable memory succeeded.
struct FilterFindings {
    bool ownStack = false;
    bool unreadableFailed = false;
    bool readableRead = false;
    // The faulting thread's stack base as the crash code reports it while the filter runs. The
    // test expects it to equal the base read before the fault.
    DWORD faultStackBase = 0;
};
// A global, because the filter is a plain function pointer with no context argument. Each run of
// the test overwrites it.
FilterFindings g_findings;

LONG InspectingFilter(EXCEPTION_POINTERS*, const char*)
{
    BYTE byte = 0;
    const BYTE readable = 0x5A;
    NT_TIB* tib = reinterpret_cast<NT_TIB*>(NtCurrentTeb());
    // Two things must hold: the local lies below the current stack's base, and that base differs
    // from the faulting thread's base. Together they show the filter is not running on the stack
    // that faulted.
    g_findings.ownStack = reinterpret_cast<BYTE*>(&byte) < static_cast<BYTE*>(tib->StackBase) &&
                          reinterpret_cast<DWORD>(tib->StackBase) != tw::FaultingStackBase();
    g_findings.unreadableFailed = !tw::CopyGuarded(&byte, reinterpret_cast<const void*>(0x10), 1);
    g_findings.readableRead = tw::CopyGuarded(&byte, &readable, 1) && byte == 0x5A;
    g_findings.faultStackBase = tw::FaultingStackBase();
    // Lets the crash frame handle the fault; the test then expects RunInCrashFrame to return
    // kCrashExitCode.
    return EXCEPTION_EXECUTE_HANDLER;
}

TEST(CrashReportParts, TheFilterRunsOnAStackOfItsOwnWhereGuardedReadsStillWork)
{
    // The program's own filter is saved and put back before any check, so the tests that follow
    // see it again.
    const tw::CrashFilter installed = tw::GetCrashFilter();
    tw::SetCrashFilter(&InspectingFilter);
    // This thread's stack base, read before the fault, is compared with what FaultingStackBase
    // reports inside the filter and after it.
    const DWORD base = reinterpret_cast<DWORD>(reinterpret_cast<NT_TIB*>(NtCurrentTeb())->StackBase);
    int code = tw::RunInCrashFrame(
        [] {
            // Both the pointer and its target are volatile, so the compiler cannot drop the read
            // of address 0x10 and the lambda really faults.
            volatile int* volatile nowhere = reinterpret_cast<int*>(0x10);
            return *nowhere;
        },
        "test");
    tw::SetCrashFilter(installed);
    EXPECT_EQ(code, tw::kCrashExitCode);
    EXPECT_TRUE(g_findings.ownStack);
    EXPECT_TRUE(g_findings.unreadableFailed);
    EXPECT_TRUE(g_findings.readableRead);
    EXPECT_EQ(g_findings.faultStackBase, base);
    EXPECT_EQ(tw::FaultingStackBase(), base) << "the thread's own stack again afterwards";
}

TEST(CrashReportParts, ExceptionNames)
{
    // Each known code maps to a fixed text that includes its article. 0xC0000001 is not among them
    // and gets the unknown text.
    EXPECT_STREQ(tw::ExceptionName(0xC0000005), "an Access Violation");
    EXPECT_STREQ(tw::ExceptionName(0x40010005), "a Control-C");
    EXPECT_STREQ(tw::ExceptionName(0xC000008C), "a Array Bounds Exceeded");
    EXPECT_STREQ(tw::ExceptionName(0xE06D7363), "a Microsoft C++ Exception");
    EXPECT_STREQ(tw::ExceptionName(0xC0000001), "an Unknown exception type");
}

TEST(CrashReportParts, VersionTextsLongerThanTheirFieldAreCut)
{
    // This module's version resource holds texts longer than a field. The company is cut to
    // kFieldSize - 1 characters, leaving room for the terminator.
    tw::CModuleVersion version((twtest::BinDir() + "tw_long_version.dll").c_str());
    EXPECT_EQ(std::strlen(version.company), static_cast<std::size_t>(tw::CModuleVersion::kFieldSize - 1));
    EXPECT_EQ(std::string(version.company, 16), "Vexmoor Vexmoor ");
    EXPECT_STREQ(version.product, "Tarnwick");
    EXPECT_STREQ(version.description, "");
    // The fixed file and product versions come as four WORDs each and are compared raw, most
    // significant part first.
    const WORD file[4] = {1, 2, 3, 4};
    const WORD product[4] = {5, 6, 7, 8};
    EXPECT_EQ(std::memcmp(version.fileVersion, file, sizeof(file)), 0);
    EXPECT_EQ(std::memcmp(version.productVersion, product, sizeof(product)), 0);
}

TEST(CrashReportParts, FileWithoutVersionInformationLeavesEveryFieldEmpty)
{
    // A file that does not exist leaves every text empty and every number zero, without failing.
    tw::CModuleVersion version((twtest::BinDir() + "no such file.dll").c_str());
    EXPECT_STREQ(version.company, "");
    EXPECT_EQ(version.fileVersion[0], 0);
}

std::wstring Wide(const std::string& text)
{
    // The buffer is first sized to the byte count, an upper bound for UTF-16 units from the ANSI
    // code page. It is then shrunk to what MultiByteToWideChar wrote; a failed conversion returns
    // 0 and leaves it empty.
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                                    static_cast<int>(wide.size())));
    return wide;
}

std::string ReadWide(const std::wstring& path)
{
    // Opening for read while allowing others to write means a viewer that still has the file open
    // does not block the read. A missing file gives an empty string.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    char buffer[4096];
    DWORD read = 0;
    std::string text;
    // A single ReadFile of at most 4096 bytes; anything beyond that is not read.
    if (ReadFile(file, buffer, sizeof(buffer), &read, nullptr))
        text.assign(buffer, read);
    CloseHandle(file);
    return text;
}

TEST(CrashReportParts, TheViewerStartsFromAProgramPathLongerThanMaxPath)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id in the name keeps parallel runs from sharing the deep tree.
    const std::string top = std::string(temp) + "tw deep " + std::to_string(GetCurrentProcessId());
    std::vector<std::string> folders = {top};
    // Adds 101-character levels (a backslash and 100 'd's) until the path reaches 380 characters
    // (513 - 13 - 120), leaving room for a last level of at least 19.
    while (folders.back().size() < 513 - 13 - 120)
        folders.push_back(folders.back() + "\\" + std::string(100, 'd'));
    // The last level brings the folder to exactly 500 characters. For example, a 400-character
    // parent gets a backslash and 99 'e's. With its backslash and the 12 characters of
    // "Tarnwick.exe", the program path is then 501 + 12 = 513.
    folders.push_back(folders.back() + "\\" + std::string(513 - 13 - folders.back().size() - 1, 'e'));
    for (const std::string& folder : folders)
        ASSERT_TRUE(CreateDirectoryW(Wide(folder).c_str(), nullptr)) << folder;
    const std::string folder = folders.back() + "\\";
    const std::string program = folder + "Tarnwick.exe";
    ASSERT_EQ(program.size(), 513u);
    // The probe is copied beside the program as Faultpost.exe. It records how it was started in
    // viewer-args.txt, which the test looks for in both places.
    ASSERT_TRUE(CopyFileW(Wide(twtest::BinDir() + "tw_viewer_probe.exe").c_str(), Wide(folder + "Faultpost.exe").c_str(),
                          FALSE));

    // The viewer starts by its short path, or as a copy in the temporary folder.
    const std::string viewerTemp = top + " temp\\";
    // TMP points at a private folder, so a copy of the viewer made in the temporary folder lands
    // where the test can find it and delete it.
    CreateDirectoryA(viewerTemp.c_str(), nullptr);
    char oldTemp[MAX_PATH] = {};
    GetEnvironmentVariableA("TMP", oldTemp, MAX_PATH);
    SetEnvironmentVariableA("TMP", viewerTemp.c_str());
    EXPECT_TRUE(tw::StartCrashViewer(program.c_str(), "C:\\report.txt"));
    // Restores the old TMP, or removes it (nullptr) when it was unset before.
    SetEnvironmentVariableA("TMP", oldTemp[0] ? oldTemp : nullptr);
    auto started = [&] {
        return ReadWide(Wide(folder + "viewer-args.txt")) + ReadWide(Wide(viewerTemp + "viewer-args.txt"));
    };
    // The viewer runs on its own, so the test polls up to 100 × 100 ms = 10 s until either args
    // file has text.
    for (int i = 0; i < 100 && started().empty(); ++i)
        Sleep(100);
    // However the viewer was started, it must get the program name and the report path, each in
    // quotes.
    EXPECT_NE(started().find("\"Tarnwick.exe\" \"C:\\report.txt\""), std::string::npos) << started();
    for (const char* name : {"viewer-args.txt", "Faultpost.exe"})
        DeleteFileA((viewerTemp + name).c_str());
    RemoveDirectoryA(viewerTemp.c_str());

    for (const char* name : {"viewer-args.txt", "Faultpost.exe"})
        DeleteFileW(Wide(folder + name).c_str());
    // Folders are removed deepest first, because only an empty folder can be removed.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        RemoveDirectoryW(Wide(*it).c_str());
}

std::string ReadAll(const std::string& path)
{
    // A file that cannot be opened gives an empty string instead of throwing.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ProgramLog, RecordsTheFirewallsCatchesAndFailedOpens)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "tw_program_log_test.htm";
    const std::string missing = std::string(temp) + "no such file.ico";
    {
        tw::DiagnosticLog log(path);
        // Exceptions that Guarded catches go into this log until SetExceptionReporter(nullptr)
        // clears that, before the log is destroyed.
        tw::UseLogForCaughtExceptions(log);
        // When the callable throws, Guarded returns the fallback 7 and records the message,
        // escaped for the .htm log.
        int result = tw::Guarded("icon view procedure", 7, []() -> int { throw std::runtime_error("bad <group>"); });
        EXPECT_EQ(result, 7);
        // Errors reach the disk at once.
        EXPECT_NE(ReadAll(path).find("Exception caught in icon view procedure: bad &lt;group&gt;"), std::string::npos);
        tw::LogProgramStart(log, "Tarnwick.exe x.dll");
        tw::LogFailedOpen(log, missing);
        // temp is a folder and NUL is a device; each is expected to give its own reason for
        // failing to open.
        tw::LogFailedOpen(log, temp);
        tw::LogFailedOpen(log, "NUL");
        tw::SetExceptionReporter(nullptr);
    }
    // Read only after the log has been destroyed, so whatever it held back has reached the file.
    std::string text = ReadAll(path);
    EXPECT_NE(text.find("Cannot open NUL: it is not a regular file"), std::string::npos);
    EXPECT_NE(text.find("Tarnwick v1.9 started: "), std::string::npos);
    EXPECT_NE(text.find("command line: Tarnwick.exe x.dll"), std::string::npos);
    EXPECT_NE(text.find("Cannot open " + missing + ": "), std::string::npos);
    EXPECT_NE(text.find(": it is a folder"), std::string::npos);
    DeleteFileA(path.c_str());
}

TEST(ProgramLog, RecordsHowEachUpdateCheckEndedWithItsLevel)
{
    // Each row holds an outcome, its detail, the exact line expected, and whether that outcome is
    // logged at the warning level.
    const struct {
        tw::UpdateCheckOutcome outcome;
        const char* detail;
        const char* line;
        bool warning;
    } rows[] = {
        {tw::UpdateCheckOutcome::kNewer, "v2.00, this is v1.90",
         "Update check: a newer version is available: v2.00, this is v1.90<br>", false},
        {tw::UpdateCheckOutcome::kUpToDate, "v1.90, this is v1.90", "Update check: up to date: v1.90, this is v1.90<br>",
         false},
        {tw::UpdateCheckOutcome::kFailed, "http://127.0.0.1/twversion.ini: it is not an update file",
         "Update check failed: http://127.0.0.1/twversion.ini: it is not an update file<br>", true},
        {tw::UpdateCheckOutcome::kCancelled, "http://127.0.0.1/twversion.ini: cancelled",
         "Update check cancelled: http://127.0.0.1/twversion.ini: cancelled<br>", false},
    };
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "tw_update_log_test.htm";
    // Once with every level, once with warnings only: each outcome is written at its level.
    for (std::uint32_t mask : {0x7FFFFFFFu, static_cast<std::uint32_t>(tw::DiagnosticLog::kWarning)}) {
        {
            // The second pass only passes its checks if opening the log replaces the file written
            // by the first pass.
            tw::DiagnosticLog log(path);
            log.SetLevelMask(mask);
            for (const auto& row : rows)
                tw::LogUpdateCheck(log, row.outcome, row.detail);
        }
        const std::string text = ReadAll(path);
        for (const auto& row : rows) {
            // For example, kFailed is expected in both passes, but kNewer only in the pass with
            // every level.
            const bool written = row.warning || mask != tw::DiagnosticLog::kWarning;
            EXPECT_EQ(text.find(row.line) != std::string::npos, written) << row.line << " mask " << mask;
        }
    }
    DeleteFileA(path.c_str());
}

}  // namespace
