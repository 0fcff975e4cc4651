/*
 * Runs one piece of work on a Win32 thread and hands it back to the starting thread through Reap,
 * Wait or Stop. Reap and Wait close handle_ and clear running_ only once the thread has ended;
 * Stop ends the thread by force after the timeout. The stop event is manual-reset, so once set it
 * stays visible to StopRequested until Start or Stop resets it.
 */
#include "custom/update/WorkerThread_win.h"

namespace tw {

DWORD WINAPI WorkerThread::ThreadMain(void* self)
{
    auto* worker = static_cast<WorkerThread*>(self);
    // Nothing may leave a thread procedure.
    try {
        worker->work_();
    } catch (...) {
    }
    return 0;
}

bool WorkerThread::Start(std::function<void()> work)
{
    if (running_)
        return true;
    work_ = std::move(work);
    if (!stopEvent_)
        stopEvent_.Reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!readyEvent_)
        readyEvent_.Reset(::CreateEventA(nullptr, TRUE, TRUE, nullptr));
    if (!stopEvent_ || !readyEvent_)
        return false;
    ::ResetEvent(stopEvent_.Get());
    DWORD id = 0;
    handle_.Reset(::CreateThread(nullptr, 0, &WorkerThread::ThreadMain, this, 0, &id));
    if (!handle_)
        return false;
    // A thread that ended before this check has already run its work, yet Start closes its handle
    // and reports false.
    if (Finished()) {
        handle_.Reset();
        return false;
    }
    running_ = true;
    return true;
}

void WorkerThread::Reap()
{
    if (!running_)
        return;
    HANDLE events[] = {stopEvent_.Get(), readyEvent_.Get()};
    ::WaitForMultipleObjects(2, events, FALSE, INFINITE);
    if (Finished()) {
        handle_.Reset();
        running_ = false;
    }
}

void WorkerThread::Wait()
{
    if (running_ && ::WaitForSingleObject(handle_.Get(), stopTimeout_) == WAIT_OBJECT_0) {
        handle_.Reset();
        running_ = false;
    }
}

void WorkerThread::Stop()
{
    if (!handle_) {
        running_ = false;
        return;
    }
    ::SetEvent(stopEvent_.Get());
    if (::WaitForSingleObject(handle_.Get(), stopTimeout_) != WAIT_OBJECT_0)
        ::TerminateThread(handle_.Get(), 1);
    handle_.Reset();
    ::ResetEvent(stopEvent_.Get());
    running_ = false;
}

}  // namespace tw
