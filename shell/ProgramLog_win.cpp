/*
 * Writes program-level events to the diagnostic log: exceptions caught elsewhere through the
 * installed reporter, the start line, and failed opens with a reason.
 */
#include "shell/ProgramLog_win.h"

#include <windows.h>

#include "framework/win/Firewall.h"
#include "shell/ShellPlatform.h"

namespace tw {

void UseLogForCaughtExceptions(DiagnosticLog& log)
{
    // The reporter keeps a reference to log, which must outlive every later report.
    SetExceptionReporter([&log](const std::string& where, const std::string& what) {
        log.WriteFormat(DiagnosticLog::kError, "Exception caught in %1%: %2%", where, what);
    });
}

void LogProgramStart(DiagnosticLog& log, const TStdStr& commandLine)
{
    log.WriteFormat(DiagnosticLog::kInfo, "Tarnwick v1.9 started: %1%, command line: %2%",
                    platform::CurrentProgramPath(), commandLine);
}

void LogFailedOpen(DiagnosticLog& log, const TStdStr& path)
{
    // The file's state is checked afresh, so GetLastError on the next line explains this call's
    // failure.
    DWORD attributes = ::GetFileAttributesA(path.c_str());
    TStdStr reason;
    if (attributes == INVALID_FILE_ATTRIBUTES)
        reason = platform::SystemErrorText(::GetLastError());
    else if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        reason = "it is a folder";
    else
        reason = "it holds no icons the program can read";
    log.WriteFormat(DiagnosticLog::kWarning, "Cannot open %1%: %2%", path, reason);
}

}  // namespace tw
