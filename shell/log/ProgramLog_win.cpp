/*
 * Connects a DiagnosticLog to the crash handler and to the firewall's exception reporter, and
 * writes the program's fixed messages: the start of a run, files that could not be opened, and how
 * update checks ended. The crash hook reaches the log only through a file-scope pointer that
 * UseLogInCrashReports sets, so a crash before that call flushes nothing. A failed open is
 * diagnosed by probing the path with the file system before the warning is written.
 */
#include "shell/log/ProgramLog_win.h"

#include <windows.h>

#include "framework/win/Firewall.h"
#include "shell/ShellPlatform.h"
#include "shell/crash/CrashReport_win.h"

namespace tw {
namespace {

// Null until UseLogInCrashReports runs; while null, the crash hook leaves the caller's buffer
// untouched.
DiagnosticLog* g_crashLog = nullptr;

const DWORD kNoSuchDevice = 433;  // ERROR_NO_SUCH_DEVICE

// Runs inside the crash filter: no allocation, only the flush and a copy of the path.
void FlushForCrashReport(char* path, int size)
{
    // The path is copied only when Flush reports an open file; lstrcpynA cuts it to size bytes,
    // the NUL included.
    if (g_crashLog && g_crashLog->Flush())
        lstrcpynA(path, g_crashLog->FilePath().c_str(), size);
}

// Why path cannot be opened for reading, or empty when it can.
TStdStr OpenFailure(const TStdStr& path)
{
    // Sharing both read and write lets a file that another process holds open still count as
    // readable.
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A socket or a device node is there but opens as no file ("no such device", a
        // code the system has no text for).
        return error == kNoSuchDevice ? TStdStr("it is not a regular file") : platform::SystemErrorText(error);
    }
    // An open can succeed on a pipe or a character device, so the type check is still needed after
    // a good handle.
    const bool regular = ::GetFileType(file) == FILE_TYPE_DISK;
    ::CloseHandle(file);
    return regular ? TStdStr() : TStdStr("it is not a regular file");
}

}  // namespace

void UseLogInCrashReports(DiagnosticLog& log)
{
    g_crashLog = &log;
    SetCrashLogHook(&FlushForCrashReport);
}

void UseLogForCaughtExceptions(DiagnosticLog& log)
{
    // The lambda keeps log by reference, so the log must outlive every report the firewall makes.
    SetExceptionReporter([&log](const std::string& where, const std::string& what) {
        log.WriteFormat(DiagnosticLog::kError, "Exception caught in %1%: %2%\n", where, what);
    });
}

void LogProgramStart(DiagnosticLog& log, const TStdStr& commandLine)
{
    log.WriteFormat(DiagnosticLog::kInfo, "Tarnwick v1.9 started: %1%, command line: %2%\n",
                    platform::CurrentProgramPath(), commandLine);
}

void LogFailedOpen(DiagnosticLog& log, const TStdStr& path)
{
    DWORD attributes = ::GetFileAttributesA(path.c_str());
    TStdStr reason;
    // A folder is caught by its attributes before any open; a missing path yields
    // INVALID_FILE_ATTRIBUTES and falls through to OpenFailure for the system's reason.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        reason = "it is a folder";
    else
        reason = OpenFailure(path);
    // An empty reason means the path opened as a regular disk file, so the fault lies in its
    // content.
    if (reason.empty())
        reason = "it holds no icons the program can read";
    log.WriteFormat(DiagnosticLog::kWarning, "Cannot open %1%: %2%\n", path, reason);
}

void LogUpdateCheck(DiagnosticLog& log, UpdateCheckOutcome outcome, const TStdStr& detail)
{
    static const struct {
        UpdateCheckOutcome outcome;
        DiagnosticLog::Level level;
        const char* format;
    } kLines[] = {
        {UpdateCheckOutcome::kNewer, DiagnosticLog::kInfo, "Update check: a newer version is available: %1%\n"},
        {UpdateCheckOutcome::kUpToDate, DiagnosticLog::kInfo, "Update check: up to date: %1%\n"},
        {UpdateCheckOutcome::kFailed, DiagnosticLog::kWarning, "Update check failed: %1%\n"},
        {UpdateCheckOutcome::kCancelled, DiagnosticLog::kInfo, "Update check cancelled: %1%\n"},
    };
    // Each outcome appears once in the table, so at most one line is written; an outcome absent
    // from it writes nothing.
    for (const auto& line : kLines) {
        if (line.outcome == outcome)
            log.WriteFormat(line.level, line.format, detail);
    }
}

}  // namespace tw
