// What the program writes to its diagnostic log (R3OZev.htm beside it): the exceptions the
// window framework's firewall catches, the start of each run, the files it could not
// read and how each update check ended, so that the log says something useful when a user reports a problem.
#pragma once

#include "framework/core/StdStr.h"
#include "shell/log/DiagnosticLog.h"

namespace tw {

// From now on the firewall reports every exception it catches to log, as an error with
// the place that caught it and the exception's message.
void UseLogForCaughtExceptions(DiagnosticLog& log);

// From now on a crash report flushes log first and names its file.
void UseLogInCrashReports(DiagnosticLog& log);

// "Tarnwick v1.9 started" with the program's path and command line.
void LogProgramStart(DiagnosticLog& log, const TStdStr& commandLine);

// A file that yielded no icons, with why: the system's reason when it cannot be reached,
// else that it is a folder or holds no icons.
void LogFailedOpen(DiagnosticLog& log, const TStdStr& path);

enum class UpdateCheckOutcome { kNewer, kUpToDate, kFailed, kCancelled };

// How an update check ended, with what it found or why it failed in detail: a failure is a
// warning, the other outcomes are information.
void LogUpdateCheck(DiagnosticLog& log, UpdateCheckOutcome outcome, const TStdStr& detail);

}  // namespace tw
