#include "shell/crash/CrashFrame_win.h"

namespace tw {

namespace {

CrashFilter g_crashFilter = nullptr;

// The crash filter's own stack. A fault that used the thread's stack up (a runaway
// recursion) leaves the filter too little of it to write a report with, and the system
// keeps back no more than a page or two; the filter therefore always runs here.
const std::size_t kFilterStackSize = 0x20000;
alignas(16) unsigned char g_filterStack[kFilterStackSize];
// The faulting thread's stack base while the filter runs on its own stack, else 0.
void* volatile g_faultStackBase = nullptr;

// One record of the thread's chain of exception handlers (the x86 SEH layout: link to the
// previous record, then the handler), followed by what this frame needs to resume.
struct FrameRecord {
    FrameRecord* previous;
    void* handler;
    const char* location;
    CrashFilter filter;  // null: the installed crash filter
    void* resume[5];     // __builtin_setjmp buffer
};

// The thread information block, through its self pointer at fs:0x18 (NtCurrentTeb() does
// the same, but draws a false array-bounds warning from GCC 12).
NT_TIB* ThreadInfo()
{
    NT_TIB* self;
    __asm__("movl %%fs:0x18, %0" : "=r"(self));
    return self;
}

struct FilterCall {
    CrashFilter filter;
    EXCEPTION_POINTERS* pointers;
    const char* location;
    LONG verdict;
};

void __cdecl CallFilter(FilterCall* call)
{
    call->verdict = call->filter(call->pointers, call->location);
}

bool OnFilterStack()
{
    unsigned char here = 0;
    const unsigned char* at = &here;
    return at >= g_filterStack && at < g_filterStack + kFilterStackSize;
}

// Runs the filter on its own stack. The thread's stack limits follow the switch, as the
// system checks the exception frames a guarded read inside the filter sets up against them.
// A fault inside the filter that reaches this frame again stays where it is.
__attribute__((noinline)) LONG RunFilter(CrashFilter filter, EXCEPTION_POINTERS* pointers, const char* location)
{
    FilterCall call = {filter, pointers, location, EXCEPTION_CONTINUE_SEARCH};
    if (OnFilterStack()) {
        CallFilter(&call);
        return call.verdict;
    }
    NT_TIB* tib = ThreadInfo();
    void* base = tib->StackBase;
    void* limit = tib->StackLimit;
    unsigned char* top = g_filterStack + kFilterStackSize;
    g_faultStackBase = base;
    tib->StackBase = top;
    tib->StackLimit = g_filterStack;
    void* function = reinterpret_cast<void*>(&CallFilter);
    void* argument = &call;
    void* stack = top;
    // The old stack pointer waits in esi, which the callee preserves; the call's argument
    // is pushed so that the stack is 16-byte aligned at the call.
    __asm__ volatile(
        "movl %%esp, %%esi\n\t"
        "movl %2, %%esp\n\t"
        "subl $12, %%esp\n\t"
        "pushl %1\n\t"
        "call *%0\n\t"
        "movl %%esi, %%esp\n\t"
        : "+a"(function), "+c"(argument), "+d"(stack)
        :
        : "esi", "memory", "cc");
    tib->StackBase = base;
    tib->StackLimit = limit;
    g_faultStackBase = nullptr;
    return call.verdict;
}

extern "C" EXCEPTION_DISPOSITION __cdecl CrashFrameHandler(EXCEPTION_RECORD* record, void* establisher,
                                                           CONTEXT* context, void* /*dispatcher*/)
{
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
        return ExceptionContinueSearch;
    auto* frame = static_cast<FrameRecord*>(establisher);
    EXCEPTION_POINTERS pointers = {record, context};
    // The guarded reads' own frames need no stack of their own.
    LONG verdict = EXCEPTION_CONTINUE_SEARCH;
    if (frame->filter)
        verdict = frame->filter(&pointers, frame->location);
    else if (g_crashFilter)
        verdict = RunFilter(g_crashFilter, &pointers, frame->location);
    if (verdict == EXCEPTION_CONTINUE_EXECUTION)
        return ExceptionContinueExecution;
    if (verdict != EXCEPTION_EXECUTE_HANDLER)
        return ExceptionContinueSearch;
    // Let the frames between the fault and ours clean up, then resume after the body.
    RtlUnwind(establisher, nullptr, record, nullptr);
    __builtin_longjmp(frame->resume, 1);
}

int RunBody(const boost::function<int()>& body)
{
    try {
        return body();
    } catch (...) {
        // GCC's exceptions do not travel as structured exceptions: raise one so that an
        // uncaught C++ exception meets the crash filter like any fault.
        RaiseException(kCppExceptionCode, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    }
    return kCrashExitCode;
}

LONG HandleAll(EXCEPTION_POINTERS*, const char*) { return EXCEPTION_EXECUTE_HANDLER; }

void Link(FrameRecord& frame)
{
    frame.previous = reinterpret_cast<FrameRecord*>(ThreadInfo()->ExceptionList);
    frame.handler = reinterpret_cast<void*>(&CrashFrameHandler);
    ThreadInfo()->ExceptionList = reinterpret_cast<EXCEPTION_REGISTRATION_RECORD*>(&frame);
}

void Unlink(FrameRecord& frame)
{
    ThreadInfo()->ExceptionList = reinterpret_cast<EXCEPTION_REGISTRATION_RECORD*>(frame.previous);
}

}  // namespace

void SetCrashFilter(CrashFilter filter) { g_crashFilter = filter; }

DWORD FaultingStackBase()
{
    void* saved = g_faultStackBase;
    return reinterpret_cast<DWORD>(saved ? saved : ThreadInfo()->StackBase);
}

CrashFilter GetCrashFilter() { return g_crashFilter; }

__attribute__((noinline)) int RunInCrashFrame(const boost::function<int()>& body, const char* location)
{
    FrameRecord frame = {};
    frame.location = location;
    Link(frame);
    volatile int exitCode = kCrashExitCode;
    if (__builtin_setjmp(frame.resume) == 0)
        exitCode = RunBody(body);
    Unlink(frame);
    return exitCode;
}

__attribute__((noinline)) bool RunGuarded(void (*body)(void* context), void* context)
{
    FrameRecord frame = {};
    frame.location = "";
    frame.filter = &HandleAll;
    Link(frame);
    volatile bool completed = false;
    if (__builtin_setjmp(frame.resume) == 0) {
        body(context);
        completed = true;
    }
    Unlink(frame);
    return completed;
}

bool CopyGuarded(void* target, const void* source, std::size_t size)
{
    struct Copy {
        void* target;
        const void* source;
        std::size_t size;
    } copy = {target, source, size};
    return RunGuarded(
        [](void* context) {
            auto* c = static_cast<Copy*>(context);
            auto* to = static_cast<volatile unsigned char*>(c->target);
            auto* from = static_cast<const volatile unsigned char*>(c->source);
            for (std::size_t i = 0; i < c->size; ++i)
                to[i] = from[i];
        },
        &copy);
}

}  // namespace tw
