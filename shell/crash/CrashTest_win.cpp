#include "shell/crash/CrashTest_win.h"

#include <commctrl.h>

#include <stdexcept>

namespace tw {
namespace {

enum class CrashKind { kNone, kWrite, kRead, kDivide, kCpp, kStack, kWindowProcedure };

CrashKind g_request = CrashKind::kNone;

// The address the write and read faults use: never mapped, and recognisable in a report.
const UINT_PTR kFaultAddress = 0x0000BAD0;

// Volatile, so the compiler has to divide by the zero at run time.
volatile int g_zero = 0;
volatile int g_one = 1;

// Calls itself until the stack is used up; the buffer keeps every frame on the stack.
__attribute__((noinline)) int Recurse(int depth)
{
    volatile char frame[256];
    frame[0] = static_cast<char>(depth);
    return Recurse(depth + 1) + frame[0];
}

__attribute__((noinline)) void Raise(CrashKind kind)
{
    volatile int* volatile nowhere = reinterpret_cast<int*>(kFaultAddress);
    switch (kind) {
    case CrashKind::kWrite:
        *nowhere = 1;
        break;
    case CrashKind::kRead:
        g_zero = *nowhere;
        break;
    case CrashKind::kDivide:
        g_zero = g_one / g_zero;
        break;
    case CrashKind::kCpp:
        throw std::runtime_error("crash test");
    case CrashKind::kStack:
        g_zero = Recurse(0);
        break;
    case CrashKind::kWindowProcedure:
    case CrashKind::kNone:
        break;
    }
}

const UINT_PTR kFaultingSubclass = 0x7C2A;
UINT g_faultMessage = 0;  // registered, so that it cannot meet one of the frame's own

// Put in front of the main window's procedure: the fault is raised while the message loop
// dispatches a message to the window, the way a fault in any message handler arises.
LRESULT CALLBACK FaultingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == g_faultMessage && g_faultMessage != 0)
        Raise(CrashKind::kWrite);
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void ReadCrashTestRequest()
{
    char value[16] = {};
    DWORD length = GetEnvironmentVariableA("TARNWICK_CRASH_TEST", value, sizeof(value));
    if (length == 0 || length >= sizeof(value))
        return;
    struct Entry {
        const char* name;
        CrashKind kind;
    };
    static const Entry kEntries[] = {
        {"write", CrashKind::kWrite}, {"read", CrashKind::kRead}, {"divide", CrashKind::kDivide}, {"cpp", CrashKind::kCpp},
        {"stack", CrashKind::kStack}, {"wndproc", CrashKind::kWindowProcedure}};
    for (const Entry& entry : kEntries) {
        if (lstrcmpiA(value, entry.name) == 0)
            g_request = entry.kind;
    }
}

void RaiseRequestedCrash(HWND mainWindow)
{
    if (g_request == CrashKind::kNone)
        return;
    if (mainWindow)
        UpdateWindow(mainWindow);
    if (g_request == CrashKind::kWindowProcedure) {
        g_faultMessage = RegisterWindowMessageA("TarnwickCrashTest");
        if (mainWindow && SetWindowSubclass(mainWindow, FaultingProcedure, kFaultingSubclass, 0))
            PostMessageA(mainWindow, g_faultMessage, 0, 0);
        return;
    }
    Raise(g_request);
}

}  // namespace tw
