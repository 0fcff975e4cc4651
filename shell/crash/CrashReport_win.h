// The crash report: when an exception escapes every handler of the run, ERRORLOG.TXT is
// written beside the program (or, where the program's folder cannot be written, in the
// user's temporary folder) and the viewer Faultpost.exe is started from the program's
// folder to show it.
#pragma once

#include <windows.h>

namespace tw {

// The crash frame's filter. Writes the report once per process: 1 (handle it, the run
// ends with -1) when the viewer was started, 0 (go on searching) in every other case, so
// a debugger or the system's error reporting still sees the exception.
LONG WriteCrashReport(EXCEPTION_POINTERS* info, const char* location);

// Makes WriteCrashReport the filter of every crash frame.
void InstallCrashReport();

// The text the first line gives for an exception code.
const char* ExceptionName(DWORD code);

}  // namespace tw
