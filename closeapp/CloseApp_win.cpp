// CloseTarnwick.dll: lets a setup program close a running Tarnwick before it replaces or
// removes the program's files.
#include <windows.h>

#include "shell/WindowFinder.h"

namespace {

// The installer's string size, variables area and stack top. Kept as the installer's
// plug-in convention hands them over; this library neither reads nor writes them.
int g_stringSize = 0;
char* g_variables = nullptr;
void** g_stackTop = nullptr;

const DWORD kPollMs = 500;
// After the window is gone the program still saves its settings; give it time to finish.
const DWORD kExitWorkMs = 4100;

}  // namespace

// Finds the running program's main window, asks it to close and returns once the window
// is gone and the process has had time to end. Returns at once when none runs.
extern "C" void __cdecl CloseApp(HWND /*parent*/, int stringSize, char* variables, void** stackTop)
{
    g_stringSize = stringSize;
    g_variables = variables;
    g_stackTop = stackTop;

    try {
        tw::CWindowFinder finder;
        HWND window = finder.FindMainWindow();
        if (!window || !IsWindow(window))
            return;
        PostMessageA(window, WM_CLOSE, 0, 0);
        while (IsWindow(window))
            Sleep(kPollMs);
        Sleep(kExitWorkMs);
    } catch (...) {
        // Nothing may cross into the installer.
    }
}
