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

// Flushes the diagnostic log and puts its file's path into path (size bytes); leaves path
// empty when there is no log file. Called by the report before it writes anything.
using CrashLogHook = void (*)(char* path, int size);
void SetCrashLogHook(CrashLogHook hook);

// Starts the viewer beside programPath as the report does, for the report that lies beside
// the program (reportPath null) or at reportPath; true when it was started.
bool StartCrashViewer(const char* programPath, const char* reportPath);

// The text the first line gives for an exception code.
const char* ExceptionName(DWORD code);

}  // namespace tw
