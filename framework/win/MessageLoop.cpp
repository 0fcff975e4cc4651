/*
 * Runs a thread's message loop. Each queued message passes the filters, newest first, before
 * TranslateMessage and DispatchMessageA, and the idle handlers run once the queue is empty after
 * input that counts. Both lists are copied before iterating, so a filter or handler may add or
 * remove entries, itself included, during its call. A thread_local pointer, set and restored by
 * CMessageLoopScope, lets code find the calling thread's loop.
 */
#include "framework/win/MessageLoop.h"

#include <algorithm>

#include "framework/win/Firewall.h"

namespace tw {
namespace {
thread_local CMessageLoop* t_current = nullptr;

template <typename T>
void RemoveFrom(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void CMessageLoop::AddMessageFilter(IMessageFilter* filter) { filters_.push_back(filter); }
void CMessageLoop::RemoveMessageFilter(IMessageFilter* filter) { RemoveFrom(filters_, filter); }
void CMessageLoop::AddIdleHandler(IIdleHandler* handler) { idle_.push_back(handler); }
void CMessageLoop::RemoveIdleHandler(IIdleHandler* handler) { RemoveFrom(idle_, handler); }

CMessageLoop* CMessageLoop::Current() { return t_current; }

int CMessageLoop::Run()
{
    MSG msg = {};
    bool doIdle = true;
    for (;;) {
        // Idle work runs only when doIdle is set and nothing is waiting. Afterwards the loop
        // blocks until a message sets doIdle again.
        if (doIdle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            RunIdle();
            doIdle = false;
        }
        int got = ::GetMessageA(&msg, nullptr, 0, 0);
        // GetMessageA returns 0 on WM_QUIT, with the exit code in wParam, and -1 on failure.
        if (got == 0)
            return static_cast<int>(msg.wParam);
        if (got < 0)
            return -1;
        Dispatch(msg);
        // Mouse moves, timers and the caret blink would otherwise run the idle work constantly.
        if (msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE && msg.message != WM_TIMER &&
            msg.message != WM_PAINT && msg.message != 0x0118 /* WM_SYSTIMER */)
            doIdle = true;
    }
}

bool CMessageLoop::Pump()
{
    MSG msg = {};
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        Dispatch(msg);
    }
    RunIdle();
    return true;
}

bool CMessageLoop::Dispatch(MSG& msg)
{
    std::vector<IMessageFilter*> filters = filters_;
    // Filters are asked in reverse order of adding, so the filter added last sees the message
    // first. A filter that throws counts as not having consumed it.
    for (auto it = filters.rbegin(); it != filters.rend(); ++it) {
        IMessageFilter* filter = *it;
        if (Guarded("message filter", false, [&] { return filter->PreTranslateMessage(msg); }))
            return true;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
    return false;
}

void CMessageLoop::RunIdle()
{
    std::vector<IIdleHandler*> handlers = idle_;
    for (IIdleHandler* handler : handlers) {
        Guarded("idle handler", 0, [&] {
            handler->OnIdle();
            return 0;
        });
    }
}

CMessageLoopScope::CMessageLoopScope(CMessageLoop& loop) : previous_(t_current) { t_current = &loop; }
// Scopes nest: the destructor restores whichever loop was current before this scope.
CMessageLoopScope::~CMessageLoopScope() { t_current = previous_; }

}  // namespace tw
