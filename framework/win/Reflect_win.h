// Notifications a control sends its parent, handed back to the control: the parent (or the
// window that receives the parent's notifications) sends kReflectBase + message to the
// control, whose owner answers it as its own.
#pragma once

#include <windows.h>

namespace tw {

constexpr UINT kReflectBase = 0x2000;  // the OCM_ message numbers

// Reflects WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM and WM_COMPAREITEM that
// came from control to it; false (result untouched) for every other message.
inline bool ReflectToControl(HWND control, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (!control || !lParam)
        return false;
    HWND from = nullptr;
    switch (msg) {
    case WM_NOTIFY: from = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom; break;
    case WM_DRAWITEM: from = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem; break;
    case WM_DELETEITEM: from = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem; break;
    case WM_COMPAREITEM: from = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem; break;
    case WM_MEASUREITEM:
        if (reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlType != ODT_MENU &&
            ::GetDlgCtrlID(control) == static_cast<int>(wParam))
            from = control;
        break;
    default: return false;
    }
    if (from != control)
        return false;
    result = ::SendMessageA(control, kReflectBase + msg, wParam, lParam);
    return true;
}

}  // namespace tw
