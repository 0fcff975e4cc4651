// A way for tests to crash the real program: the environment variable TARNWICK_CRASH_TEST,
// read once at start, names a fault the program raises once its main window is up:
// "write" (write access violation), "read", "divide" (integer divide by zero), "cpp"
// (a C++ exception escaping everything), "stack" (recursion until the stack is used up)
// or "wndproc" (a write access violation inside the main window's procedure, raised from
// the message loop). Without it nothing changes.
#pragma once

#include <windows.h>

namespace tw {

void ReadCrashTestRequest();

// Raises the requested fault, if any, after painting the main window.
void RaiseRequestedCrash(HWND mainWindow);

}  // namespace tw
