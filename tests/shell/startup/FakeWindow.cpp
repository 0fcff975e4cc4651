/*
 * Creates a top-level window of the main window class on a thread of its own and swaps in its own
 * window procedure, so tests can see what another process sends that window. The constructor
 * starts the thread and blocks until Loop has created the window and published its handle and
 * thread id under the lock. Proc finds the object through the window's user data. In the Program
 * role it answers the registered is-me message with its own identifier and records each
 * WM_COPYDATA, while both roles count close requests. The destructor ends the message loop and
 * then joins the thread.
 */
#include "tests/shell/startup/FakeWindow.h"

#include "shell/ProductIdentity.h"

namespace twtest {

namespace {

const char* const kClassName = tw::product::kMainWindowClass;

void RegisterFakeClass()
{
    WNDCLASSA wc = {};
    // The class starts with the default procedure, so messages sent during creation get default
    // handling before Proc is installed.
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);  // fails harmlessly when an earlier fake registered it
}

}  // namespace

FakeWindow::FakeWindow(Role role, LRESULT copyDataAnswer)
    : role_(role), copyDataAnswer_(copyDataAnswer), isMe_(RegisterWindowMessageA("UWM_Tarnwick_IsMe"))
{
    RegisterFakeClass();
    thread_ = std::thread([this] { Loop(); });
    std::unique_lock<std::mutex> hold(lock_);
    // The predicate covers a notify that happens before this wait begins, as well as spurious
    // wakeups.
    ready_.wait(hold, [this] { return started_; });
}

FakeWindow::~FakeWindow()
{
    // WM_CLOSE reaches DefWindowProcA, which destroys the window, and WM_DESTROY then posts the
    // quit that ends Loop; without a window, WM_QUIT goes straight to the thread.
    if (IsWindow(hwnd_))
        PostMessageA(hwnd_, WM_CLOSE, 0, 0);
    else
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    thread_.join();
}

void FakeWindow::Loop()
{
    HWND hwnd = CreateWindowExA(0, kClassName, "fake", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    // The user data is set before the procedure is replaced, so every message Proc sees can find
    // the object.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FakeWindow::Proc));
    {
        std::lock_guard<std::mutex> hold(lock_);
        hwnd_ = hwnd;
        threadId_ = GetCurrentThreadId();
        started_ = true;
    }
    ready_.notify_all();
    MSG msg;
    // GetMessageA returns -1 on error and 0 on WM_QUIT, and both end the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
}

LRESULT CALLBACK FakeWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<FakeWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self && self->role_ == Role::Program) {
        // Answering with the message's own identifier is what sets this window apart from a Decoy,
        // which passes the message to DefWindowProcA.
        if (msg == self->isMe_)
            return static_cast<LRESULT>(self->isMe_);
        if (msg == WM_COPYDATA) {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            std::lock_guard<std::mutex> hold(self->lock_);
            // The sender's data is valid only during the send, so the bytes are copied here:
            // exactly cbData of them, NULs included.
            self->received_.push_back({data->dwData, data->cbData,
                                       std::string(static_cast<const char*>(data->lpData), data->cbData)});
            // The constructor's copyDataAnswer goes back to the sender as the message result, so a
            // test can make the window take a path (1) or refuse it (0).
            return self->copyDataAnswer_;
        }
    }
    // The request is counted before default handling destroys the window.
    if (self && msg == WM_CLOSE) {
        std::lock_guard<std::mutex> hold(self->lock_);
        ++self->closeRequests_;
    }
    if (msg == WM_DESTROY)
        PostQuitMessage(0);
    // Every message, including a counted WM_CLOSE, still ends in default handling.
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

std::vector<FakeWindow::CopyData> FakeWindow::Received()
{
    std::lock_guard<std::mutex> hold(lock_);
    // This returns a copy taken under the lock, so callers can read it while the window thread
    // keeps appending.
    return received_;
}

int FakeWindow::CloseRequests()
{
    std::lock_guard<std::mutex> hold(lock_);
    return closeRequests_;
}

}  // namespace twtest
