// A program whose crash filter asks for the report a second time while handling the first
// fault, as a second exception during the report would. Exit code 10 + the second answer.
#include <windows.h>

#include "shell/crash/CrashFrame_win.h"
#include "shell/crash/CrashReport_win.h"

namespace {

LONG g_secondAnswer = -5;

LONG AskTwice(EXCEPTION_POINTERS* info, const char* location)
{
    LONG first = tw::WriteCrashReport(info, location);
    EXCEPTION_RECORD other = *info->ExceptionRecord;
    other.ExceptionCode = EXCEPTION_INT_DIVIDE_BY_ZERO;
    EXCEPTION_POINTERS second = {&other, info->ContextRecord};
    g_secondAnswer = tw::WriteCrashReport(&second, location);
    return first;
}

__attribute__((noinline)) int Fault()
{
    volatile int* volatile nowhere = reinterpret_cast<int*>(0x10);
    *nowhere = 1;
    return 0;
}

}  // namespace

int main()
{
    tw::SetCrashFilter(&AskTwice);
    int code = tw::RunInCrashFrame([] { return Fault(); }, "twice");
    return code == tw::kCrashExitCode ? 10 + static_cast<int>(g_secondAnswer) : 1;
}
