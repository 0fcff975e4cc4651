// The message loop of a user-interface thread, with the two hooks windows plug into:
// message filters see every queued message before it is translated and dispatched (the
// frame's accelerators and menu-bar keys), idle handlers run once each time the queue runs
// dry (the frame's command states).
#pragma once

#include <windows.h>

#include <vector>

namespace tw {

class IMessageFilter {
public:
    // True when the message was consumed and must not be dispatched.
    virtual bool PreTranslateMessage(MSG& msg) = 0;

protected:
    ~IMessageFilter() = default;
};

class IIdleHandler {
public:
    virtual void OnIdle() = 0;

protected:
    ~IIdleHandler() = default;
};

class CMessageLoop {
public:
    CMessageLoop() = default;
    CMessageLoop(const CMessageLoop&) = delete;
    CMessageLoop& operator=(const CMessageLoop&) = delete;

    void AddMessageFilter(IMessageFilter* filter);
    void RemoveMessageFilter(IMessageFilter* filter);
    void AddIdleHandler(IIdleHandler* handler);
    void RemoveIdleHandler(IIdleHandler* handler);

    // Runs until WM_QUIT and returns its exit code.
    int Run();
    // Handles the messages already queued, then the idle handlers; false after WM_QUIT.
    bool Pump();

    // The loop registered for the calling thread (see CMessageLoopScope), or nullptr.
    static CMessageLoop* Current();

private:
    bool Dispatch(MSG& msg);
    void RunIdle();

    std::vector<IMessageFilter*> filters_;
    std::vector<IIdleHandler*> idle_;
};

// Registers a loop as the current thread's loop for the length of a scope.
class CMessageLoopScope {
public:
    explicit CMessageLoopScope(CMessageLoop& loop);
    CMessageLoopScope(const CMessageLoopScope&) = delete;
    CMessageLoopScope& operator=(const CMessageLoopScope&) = delete;
    ~CMessageLoopScope();

private:
    CMessageLoop* previous_;
};

}  // namespace tw
