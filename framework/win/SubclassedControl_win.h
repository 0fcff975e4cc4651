// A control of a system window class (list box, list view) owned by one object: the object
// subclasses the window under a named id and sees its messages first. The subclass is
// removed before the window goes, whether the window or the object goes first.
#pragma once

#include <windows.h>

namespace tw {

class CSubclassedControl {
public:
    CSubclassedControl(const char* name, UINT_PTR subclassId) : name_(name), subclassId_(subclassId) {}
    CSubclassedControl(const CSubclassedControl&) = delete;
    CSubclassedControl& operator=(const CSubclassedControl&) = delete;
    virtual ~CSubclassedControl();

    HWND Hwnd() const { return hwnd_; }

protected:
    // Takes over a freshly created control; on failure the control is destroyed.
    bool Attach(HWND hwnd);
    // The object's own handling; the default passes the message to the control.
    virtual LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The window is about to go: release what belongs to it.
    virtual void OnDetach() {}
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);
    void Detach();

    const char* name_;
    UINT_PTR subclassId_;
    HWND hwnd_ = nullptr;
};

}  // namespace tw
