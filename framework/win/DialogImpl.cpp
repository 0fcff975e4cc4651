/*
 * Binds one CDialogImpl object to one dialog window. DoModal or CreateModeless passes the object's
 * pointer as the creation parameter, StaticDialogProc stores it in DWLP_USER at WM_INITDIALOG and
 * routes each later message to Dispatch, and Dispatch detaches it at WM_NCDESTROY. Dispatch runs
 * the virtual hooks inside Guarded, so no exception leaves the dialog procedure, and turns their
 * handled / result answer into what Windows expects. modal_ decides whether EndDialog ends the
 * modal loop or destroys the window.
 */
#include "framework/win/DialogImpl.h"

#include "framework/win/Firewall.h"
#include "framework/win/WindowTexts.h"

namespace tw {

CDialogImpl::~CDialogImpl()
{
    // Only a live modeless dialog is destroyed here; a modal one ends inside DoModal.
    if (hwnd_ && ::IsWindow(hwnd_) && !modal_) {
        HWND hwnd = hwnd_;
        ::SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        hwnd_ = nullptr;
        ::DestroyWindow(hwnd);
    }
}

INT_PTR CDialogImpl::DoModal(HWND owner)
{
    modal_ = true;
    INT_PTR result = ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId_), owner,
                                       StaticDialogProc, reinterpret_cast<LPARAM>(this));
    // DialogBoxParamA returns only after the dialog has ended, so modal_ stays true for the whole
    // modal loop.
    modal_ = false;
    return result;
}

HWND CDialogImpl::CreateModeless(HWND parent)
{
    modal_ = false;
    return ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId_), parent,
                                StaticDialogProc, reinterpret_cast<LPARAM>(this));
}

void CDialogImpl::EndDialog(INT_PTR result)
{
    if (!hwnd_)
        return;
    if (modal_)
        ::EndDialog(hwnd_, result);
    else
        ::DestroyWindow(hwnd_);
}

bool CDialogImpl::OnCommand(UINT id, UINT code, HWND control)
{
    if (modal_ && (id == IDOK || id == IDCANCEL)) {
        EndDialog(id);
        return true;
    }
    return false;
}

namespace {

std::function<void(HWND)>& InitObserver()
{
    static std::function<void(HWND)> observer;
    return observer;
}

}  // namespace

void CDialogImpl::SetInitObserver(std::function<void(HWND)> observer) { InitObserver() = std::move(observer); }

INT_PTR CALLBACK CDialogImpl::StaticDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CDialogImpl*>(lParam);
        // Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find DWLP_USER still zero
        // and get FALSE below.
        self->hwnd_ = hwnd;
        ::SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
    }
    auto* self = reinterpret_cast<CDialogImpl*>(::GetWindowLongPtrA(hwnd, DWLP_USER));
    if (!self)
        return FALSE;
    return self->Dispatch(hwnd, msg, wParam, lParam);
}

INT_PTR CDialogImpl::Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    INT_PTR answer = Guarded("dialog procedure", INT_PTR(FALSE), [&]() -> INT_PTR {
        if (msg == WM_INITDIALOG) {
            if (InitObserver())
                InitObserver()(hwnd);
            const BOOL focusLeft = OnInitDialog();
            TranslateWindowTexts(hwnd);
            return focusLeft;
        }
        if (msg == WM_COMMAND)
            return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)) ? TRUE : FALSE;
        CMessage m = {hwnd, msg, wParam, lParam, 0};
        if (!OnMessage(m))
            return FALSE;
        // Messages that answer through the dialog procedure's own return value.
        switch (msg) {
        // For these messages Windows reads the dialog procedure's return value itself, for example
        // the brush of a WM_CTLCOLOR message, so m.result is returned directly.
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_QUERYDRAGICON:
            return static_cast<INT_PTR>(m.result);
        default:
            ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, m.result);
            return TRUE;
        }
    });
    // This runs outside Guarded, so the object is detached even when a hook threw. Afterwards
    // hwnd_ is null, and EndDialog does nothing.
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        hwnd_ = nullptr;
    }
    return answer;
}

}  // namespace tw
