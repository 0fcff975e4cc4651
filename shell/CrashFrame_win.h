// The structured exception frame around the whole run of the program. Whatever no inner
// handler catches, a hardware fault or a C++ exception, reaches the installed crash filter
// (the crash report) with the exception's record and the frame's location text.
#pragma once

#include <windows.h>

#include <boost/function.hpp>

namespace tw {

// Returns EXCEPTION_EXECUTE_HANDLER to end the run (the frame then yields kCrashExitCode),
// EXCEPTION_CONTINUE_SEARCH to let the system deal with it, or EXCEPTION_CONTINUE_EXECUTION.
using CrashFilter = LONG (*)(EXCEPTION_POINTERS* info, const char* location);

// The exit code of a run that ended in a crash report.
const int kCrashExitCode = -1;

// Installs the filter of every crash frame; null (the default) passes every exception on.
void SetCrashFilter(CrashFilter filter);
CrashFilter GetCrashFilter();

// The code under which a C++ exception that left the body is raised to the filter.
const DWORD kCppExceptionCode = 0xE06D7363;

// Runs body inside the frame and returns its result, or kCrashExitCode when the filter
// chose to handle an exception.
int RunInCrashFrame(const boost::function<int()>& body, const char* location);

}  // namespace tw
