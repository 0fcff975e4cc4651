// The structured exception frame around the whole run of the program. Whatever no inner
// handler catches, a hardware fault or a C++ exception, reaches the installed crash filter
// (the crash report) with the exception's record and the frame's location text.
#pragma once

#include <windows.h>

#include <cstddef>

#include <boost/function.hpp>

namespace tw {

// Returns EXCEPTION_EXECUTE_HANDLER to end the run (the frame then yields kCrashExitCode),
// EXCEPTION_CONTINUE_SEARCH to let the system deal with it, or EXCEPTION_CONTINUE_EXECUTION.
using CrashFilter = LONG (*)(EXCEPTION_POINTERS* info, const char* location);

// The base of the stack the exception happened on. The installed filter runs on a stack of
// its own, so that a report can still be written when the thread's stack is used up.
DWORD FaultingStackBase();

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

// Runs body(context) in a frame of its own that takes every exception: false when body
// faulted (it was cut short there). Works inside a crash filter, where a damaged process
// may fault again, and allocates nothing.
bool RunGuarded(void (*body)(void* context), void* context);

// Copies size bytes from memory that may be unreadable; false when the read faulted.
bool CopyGuarded(void* target, const void* source, std::size_t size);

}  // namespace tw
