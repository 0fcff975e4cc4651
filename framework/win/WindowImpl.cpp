/*
 * Binds each framework window to one CWindowImpl object and routes its messages there.
 * RegisterClass installs StaticWndProc as the class procedure, and Create passes the object as
 * lpCreateParams. StaticWndProc stores the object in GWLP_USERDATA at WM_NCCREATE and sends every
 * later message to Dispatch. Dispatch offers each message to the added handlers, then to
 * OnMessage, then to DefWindowProcA. At WM_NCDESTROY the userdata is cleared and OnFinalMessage
 * runs; if the object dies first, the destructor clears the userdata itself.
 */
#include "framework/win/WindowImpl.h"

#include <algorithm>

#include "framework/win/Firewall.h"

namespace tw {

CWindowImpl::~CWindowImpl()
{
    // An object must not die with its window still routed to it: detach first, then let
    // the window go.
    if (hwnd_ && ::IsWindow(hwnd_)) {
        HWND hwnd = hwnd_;
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        ::DestroyWindow(hwnd);
    }
}

bool CWindowImpl::RegisterClass(const char* className, UINT classStyle, HCURSOR cursor, HBRUSH background,
                                HICON icon, const char* menuName, HICON smallIcon)
{
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA existing = {};
    existing.cbSize = sizeof(existing);
    // A name that is already registered is kept as it is, whatever procedure and styles it has,
    // and still counts as success.
    if (::GetClassInfoExA(instance, className, &existing))
        return true;
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = classStyle;
    wc.lpfnWndProc = StaticWndProc;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hIconSm = smallIcon;
    // A null cursor falls back to the standard arrow.
    wc.hCursor = cursor ? cursor : ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszMenuName = menuName;
    wc.lpszClassName = className;
    return ::RegisterClassExA(&wc) != 0;
}

HWND CWindowImpl::Create(const char* className, HWND parent, const RECT& rect, const char* title, DWORD style,
                         DWORD exStyle, HMENU menuOrId)
{
    // An object already bound to a window refuses a second one. hwnd_ is set by StaticWndProc
    // during CreateWindowExA, not from this return value.
    if (hwnd_)
        return nullptr;
    // rect holds corners, converted here to width and height; passing this as the creation
    // parameter is what lets WM_NCCREATE find the object.
    return ::CreateWindowExA(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, parent, menuOrId, ::GetModuleHandleA(nullptr), this);
}

void CWindowImpl::AddMessageHandler(IMessageHandler* handler)
{
    handlers_.push_back(handler);
}

void CWindowImpl::RemoveMessageHandler(IMessageHandler* handler)
{
    // Erase-remove drops every occurrence of the handler, so adding it twice and removing it once
    // leaves none.
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

CWindowImpl* CWindowImpl::FromHandle(HWND hwnd)
{
    // Checking the window procedure first keeps foreign windows, whose userdata may hold anything,
    // from being cast; a framework window whose procedure has been replaced also yields nullptr.
    if (!hwnd || ::GetWindowLongPtrA(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(StaticWndProc))
        return nullptr;
    return reinterpret_cast<CWindowImpl*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

LRESULT CALLBACK CWindowImpl::StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* self = static_cast<CWindowImpl*>(create->lpCreateParams);
        // A window created with a null creation parameter stays unbound and gets only default
        // processing.
        if (self) {
            self->hwnd_ = hwnd;
            ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    }
    // Messages that arrive before WM_NCCREATE, or after the detach, find userdata 0.
    auto* self = reinterpret_cast<CWindowImpl*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self)
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    return self->Dispatch(hwnd, msg, wParam, lParam);
}

LRESULT CWindowImpl::Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // result starts at 0, and a handler that returns true sets it.
    CMessage m = {hwnd, msg, wParam, lParam, 0};
    bool handled = Guarded("window procedure", false, [&] {
        // A handler may remove itself while it runs: walk a copy.
        std::vector<IMessageHandler*> handlers = handlers_;
        for (IMessageHandler* handler : handlers) {
            if (handler->ProcessMessage(m))
                return true;
        }
        return OnMessage(m);
    });
    // Unhandled messages still get default processing, WM_NCDESTROY included, before the detach
    // below.
    LRESULT result = handled ? m.result : ::DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        // Stop routing, detach, then let the owner know the window is gone.
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        // Clearing handlers_ keeps a later window created by the same object from reaching the old
        // chain.
        handlers_.clear();
        Guarded("final message", 0, [&] {
            // OnFinalMessage comes last and result is a local, so the object may delete itself
            // here.
            OnFinalMessage();
            return 0;
        });
    }
    return result;
}

bool ForwardNotifications(CMessage& m)
{
    if (m.msg != WM_COMMAND && m.msg != WM_NOTIFY && m.msg != WM_DRAWITEM && m.msg != WM_MEASUREITEM)
        return false;
    HWND parent = ::GetParent(m.hwnd);
    if (!parent)
        return false;
    // The parent's answer becomes this message's result, and the message counts as handled even
    // when the parent ignored it.
    m.result = ::SendMessageA(parent, m.msg, m.wParam, m.lParam);
    return true;
}

}  // namespace tw
