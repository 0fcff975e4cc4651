// CWindowFinder: recognises the running Tarnwick by its main window and keeps one instance
// per user. The same source is built into Tarnwick.exe and CloseTarnwick.dll, so both find
// the program the same way: a top-level window of class "Vexmoor Tarnwick" that answers the
// registered message "UWM_Tarnwick_IsMe" with that message's own identifier.
#pragma once

#include <windows.h>

#include <boost/function.hpp>

#include "framework/core/StdStr.h"
#include "framework/win/Handles.h"
#include "shell/ProductIdentity.h"

namespace tw {

class CWindowFinder {
public:
    // Receives a path forwarded by a second start (never empty).
    using PathHandler = boost::function<bool(const char* path)>;

    static constexpr const char* kMainWindowClass = product::kMainWindowClass;
    static const char kIsMeMessageName[];
    static const char kMutexName[];
    static const ULONG_PTR kCopyDataTag = 100;
    static const int kMaxSearches = 50;
    static const DWORD kRetryDelayMs = 500;
    static const UINT kAnswerTimeoutMs = 200;

    CWindowFinder();
    CWindowFinder(const CWindowFinder&) = delete;
    CWindowFinder& operator=(const CWindowFinder&) = delete;

    // Searches the top-level windows for the running program's main window; null when
    // there is none. The result is also kept as FoundWindow().
    HWND FindMainWindow();
    HWND FoundWindow() const { return foundWindow_; }
    UINT IsMeMessage() const { return isMeMessage_; }

    // The single-instance check. False: this is the first instance, and it holds the
    // mutex from now on. True: another instance runs (the path has been handed to it
    // when its window could be found) and this one must end.
    bool AnotherInstanceRunning(const TStdStr& path, bool activate);

    // Answers the guard's messages on the main window: the is-me question and a path
    // forwarded with WM_COPYDATA. Returns true when the message was handled; result
    // then holds the answer.
    bool ProcessWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void SetPathHandler(const PathHandler& handler) { pathHandler_ = handler; }

private:
    bool IsMainWindow(HWND hwnd);
    bool OpenMutex();
    bool ForwardPath(const TStdStr& path, bool activate);
    static void Activate(HWND hwnd);

    TStdStr className_;
    HWND foundWindow_ = nullptr;
    UINT isMeMessage_ = 0;
    ULONG_PTR copyDataTag_ = kCopyDataTag;
    tw::CKernelHandle mutex_;
    const char* mutexName_ = kMutexName;
    PathHandler pathHandler_;
};

}  // namespace tw
