#include "shell/log/ProgramLog_win.h"

#include <windows.h>

#include "framework/win/Firewall.h"
#include "shell/ShellPlatform.h"
#include "shell/crash/CrashReport_win.h"

namespace tw {
namespace {

DiagnosticLog* g_crashLog = nullptr;

// Runs inside the crash filter: no allocation, only the flush and a copy of the path.
void FlushForCrashReport(char* path, int size)
{
    if (g_crashLog && g_crashLog->Flush())
        lstrcpynA(path, g_crashLog->FilePath().c_str(), size);
}

}  // namespace

void UseLogInCrashReports(DiagnosticLog& log)
{
    g_crashLog = &log;
    SetCrashLogHook(&FlushForCrashReport);
}

void UseLogForCaughtExceptions(DiagnosticLog& log)
{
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
    if (attributes == INVALID_FILE_ATTRIBUTES)
        reason = platform::SystemErrorText(::GetLastError());
    else if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        reason = "it is a folder";
    else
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
    for (const auto& line : kLines) {
        if (line.outcome == outcome)
            log.WriteFormat(line.level, line.format, detail);
    }
}

}  // namespace tw
