// Base of every window this program owns: one C++ object per HWND.
//
// The handled / result contract, used by every message hook in the framework:
//   a hook receives a CMessage; when it handles the message it sets m.result and returns
//   true, and nothing after it sees the message. Returning false passes the message on:
//   to the next handler in the chain, and finally to the window's default procedure.
//
// The object is bound to its window at WM_NCCREATE (the object travels in lpCreateParams)
// and detached at WM_NCDESTROY, after which OnFinalMessage() runs; from then on the object
// no longer has a window and may be destroyed.
#pragma once

#include <windows.h>

#include <vector>

namespace tw {

struct CMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};

// A link of a message chain that sits in front of a window's own handlers (for example
// the placement keeper or the single-instance guard on the main frame).
class IMessageHandler {
public:
    virtual bool ProcessMessage(CMessage& m) = 0;

protected:
    ~IMessageHandler() = default;
};

class CWindowImpl {
public:
    CWindowImpl() = default;
    CWindowImpl(const CWindowImpl&) = delete;
    CWindowImpl& operator=(const CWindowImpl&) = delete;
    virtual ~CWindowImpl();

    // Registers a window class whose procedure routes to CWindowImpl objects. Registering
    // a name twice is harmless.
    static bool RegisterClass(const char* className, UINT classStyle = CS_DBLCLKS, HCURSOR cursor = nullptr,
                              HBRUSH background = nullptr, HICON icon = nullptr, const char* menuName = nullptr,
                              HICON smallIcon = nullptr);

    // Creates the window of a class registered with RegisterClass.
    HWND Create(const char* className, HWND parent, const RECT& rect, const char* title, DWORD style,
                DWORD exStyle = 0, HMENU menuOrId = nullptr);

    HWND Hwnd() const { return hwnd_; }
    bool IsWindow() const { return hwnd_ != nullptr && ::IsWindow(hwnd_); }

    // Handlers run before OnMessage(), in the order they were added.
    void AddMessageHandler(IMessageHandler* handler);
    void RemoveMessageHandler(IMessageHandler* handler);

    // The object bound to a window created by this framework, or nullptr.
    static CWindowImpl* FromHandle(HWND hwnd);

protected:
    // The window's own handlers (see the contract above).
    virtual bool OnMessage(CMessage& m) { return false; }
    // Called once the window is gone (after WM_NCDESTROY).
    virtual void OnFinalMessage() {}

private:
    static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    std::vector<IMessageHandler*> handlers_;
};

// Sends WM_COMMAND, WM_NOTIFY, WM_DRAWITEM and WM_MEASUREITEM on to the parent window:
// containers such as splitters and pane containers are transparent to their children's
// notifications, which thus reach the window that owns the children.
bool ForwardNotifications(CMessage& m);

}  // namespace tw
