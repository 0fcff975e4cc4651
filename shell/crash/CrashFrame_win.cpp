#include "shell/crash/CrashFrame_win.h"

namespace tw {

namespace {

CrashFilter g_crashFilter = nullptr;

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

extern "C" EXCEPTION_DISPOSITION __cdecl CrashFrameHandler(EXCEPTION_RECORD* record, void* establisher,
                                                           CONTEXT* context, void* /*dispatcher*/)
{
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
        return ExceptionContinueSearch;
    auto* frame = static_cast<FrameRecord*>(establisher);
    CrashFilter filter = frame->filter ? frame->filter : g_crashFilter;
    EXCEPTION_POINTERS pointers = {record, context};
    LONG verdict = filter ? filter(&pointers, frame->location) : EXCEPTION_CONTINUE_SEARCH;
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
