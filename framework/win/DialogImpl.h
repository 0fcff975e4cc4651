// Base of every dialog: one C++ object per dialog window, bound at WM_INITDIALOG and
// detached at WM_NCDESTROY. Hooks follow the handled / result contract of WindowImpl.h;
// for dialogs the result is stored with DWLP_MSGRESULT where Windows expects it.
#pragma once

#include <windows.h>

#include <functional>

#include "framework/win/WindowImpl.h"

namespace tw {

class CDialogImpl {
public:
    explicit CDialogImpl(UINT templateId) : templateId_(templateId) {}
    CDialogImpl(const CDialogImpl&) = delete;
    CDialogImpl& operator=(const CDialogImpl&) = delete;
    virtual ~CDialogImpl();

    // Runs the dialog modally; the result of EndDialog, or -1 when it could not be shown.
    INT_PTR DoModal(HWND owner);
    // Creates the dialog modeless, for example as a child panel inside another dialog.
    HWND CreateModeless(HWND parent);

    // Opening a dialog: the observer is told of it first (the skins give top-level dialogs
    // their frame there), then the dialog initialises itself, then all its texts pass
    // through the current translator, so texts it set itself are translated too.
    // An empty function ends the observer.
    static void SetInitObserver(std::function<void(HWND)> observer);

    HWND Hwnd() const { return hwnd_; }
    UINT TemplateId() const { return templateId_; }
    void EndDialog(INT_PTR result);

protected:
    // Return FALSE when the focus was set here.
    virtual BOOL OnInitDialog() { return TRUE; }
    // WM_COMMAND; the default ends a modal dialog on IDOK and IDCANCEL.
    virtual bool OnCommand(UINT id, UINT code, HWND control);
    // Any other message (see the contract).
    virtual bool OnMessage(CMessage& m) { return false; }

    void SetItemText(int id, const char* text) { ::SetDlgItemTextA(hwnd_, id, text); }
    HWND Item(int id) const { return ::GetDlgItem(hwnd_, id); }

private:
    static INT_PTR CALLBACK StaticDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    UINT templateId_;
    HWND hwnd_ = nullptr;
    bool modal_ = false;
};

}  // namespace tw
