/*
 * Ties one object to one subclassed window. Attach installs SubclassProc with the object as
 * reference data, and messages reach the virtual OnMessage. The subclass comes off on WM_NCDESTROY
 * or in the destructor, whichever comes first.
 */
#include "framework/win/SubclassedControl_win.h"

#include <commctrl.h>

#include "framework/win/Firewall.h"

namespace tw {

CSubclassedControl::~CSubclassedControl()
{
    if (hwnd_) {
        // The subclass is removed and hwnd_ cleared before DestroyWindow, so the destruction
        // messages never reach this half-destroyed object.
        HWND hwnd = hwnd_;
        ::RemoveWindowSubclass(hwnd_, &CSubclassedControl::SubclassProc, subclassId_);
        hwnd_ = nullptr;
        ::DestroyWindow(hwnd);
    }
}

bool CSubclassedControl::Attach(HWND hwnd)
{
    if (!hwnd)
        return false;
    if (!::SetWindowSubclass(hwnd, &CSubclassedControl::SubclassProc, subclassId_, reinterpret_cast<DWORD_PTR>(this))) {
        ::DestroyWindow(hwnd);
        return false;
    }
    hwnd_ = hwnd;
    return true;
}

void CSubclassedControl::Detach()
{
    // OnDetach runs while hwnd_ still names the window.
    OnDetach();
    ::RemoveWindowSubclass(hwnd_, &CSubclassedControl::SubclassProc, subclassId_);
    hwnd_ = nullptr;
}

LRESULT CSubclassedControl::Default(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ::DefSubclassProc(hwnd_, msg, wParam, lParam);
}

LRESULT CSubclassedControl::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Default(msg, wParam, lParam);
}

LRESULT CALLBACK CSubclassedControl::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                  DWORD_PTR data)
{
    auto* control = reinterpret_cast<CSubclassedControl*>(data);
    return Guarded(control->name_, LRESULT{0}, [&]() -> LRESULT {
        // Messages for any other window go on unhandled.
        if (control->hwnd_ != hwnd)
            return ::DefSubclassProc(hwnd, msg, wParam, lParam);
        if (msg == WM_NCDESTROY) {
            control->Detach();
            // The window's own default handling of WM_NCDESTROY still runs after the object lets
            // go.
            return ::DefSubclassProc(hwnd, msg, wParam, lParam);
        }
        return control->OnMessage(msg, wParam, lParam);
    });
}

}  // namespace tw
