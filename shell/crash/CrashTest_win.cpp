#include "shell/crash/CrashTest_win.h"

#include <stdexcept>

namespace tw {
namespace {

enum class CrashKind { kNone, kWrite, kRead, kDivide, kCpp };

CrashKind g_request = CrashKind::kNone;

// The address the write and read faults use: never mapped, and recognisable in a report.
const UINT_PTR kFaultAddress = 0x0000BAD0;

// Volatile, so the compiler has to divide by the zero at run time.
volatile int g_zero = 0;
volatile int g_one = 1;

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
    case CrashKind::kNone:
        break;
    }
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
        {"write", CrashKind::kWrite}, {"read", CrashKind::kRead}, {"divide", CrashKind::kDivide}, {"cpp", CrashKind::kCpp}};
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
    Raise(g_request);
}

}  // namespace tw
