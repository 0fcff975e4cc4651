// One background thread at a time, started on a piece of work and taken back by the
// thread that started it. The work may watch StopRequested() to end early.
#pragma once

#include <windows.h>

#include <functional>

#include "framework/win/Handles.h"

namespace tw {

class WorkerThread {
public:
    explicit WorkerThread(DWORD stopTimeoutMs) : stopTimeout_(stopTimeoutMs) {}
    ~WorkerThread() { Stop(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts the thread on work; true while it still runs right after the start, false
    // when it could not start or had already finished (its handle is then closed).
    bool Start(std::function<void()> work);
    // Takes back a finished thread; waits until one of the two events is set first.
    void Reap();
    // Takes back a thread that is about to end (it has reported), waiting up to the stop
    // timeout for it.
    void Wait();
    // Asks the thread to stop, waits up to the stop timeout, ends it the hard way after.
    void Stop();
    // Only asks: the work sees StopRequested() and ends at its next chance.
    void RequestStop()
    {
        if (stopEvent_)
            ::SetEvent(stopEvent_.Get());
    }

    bool IsRunning() const { return running_; }
    // Set by Stop; the work polls it.
    bool StopRequested() const { return stopEvent_ && ::WaitForSingleObject(stopEvent_.Get(), 0) == WAIT_OBJECT_0; }
    DWORD StopTimeout() const { return stopTimeout_; }

private:
    static DWORD WINAPI ThreadMain(void* self);
    bool Finished() const { return !handle_ || ::WaitForSingleObject(handle_.Get(), 0) == WAIT_OBJECT_0; }

    std::function<void()> work_;
    CKernelHandle handle_;
    CKernelHandle stopEvent_;
    CKernelHandle readyEvent_;
    DWORD stopTimeout_;
    bool running_ = false;
};

}  // namespace tw
