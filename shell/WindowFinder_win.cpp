#include "shell/WindowFinder.h"

#include <cstring>

#include <boost/bind/bind.hpp>

namespace tw {

const char CWindowFinder::kIsMeMessageName[] = "UWM_Tarnwick_IsMe";
const char CWindowFinder::kMutexName[] = "{46FE3ED6-BE61-4ee7-B513-EC11F227D312}";

namespace {

using WindowTest = boost::function<bool(HWND)>;

BOOL CALLBACK VisitWindow(HWND hwnd, LPARAM param)
{
    auto* test = reinterpret_cast<WindowTest*>(param);
    try {
        return (*test)(hwnd) ? FALSE : TRUE;
    } catch (...) {
        // Nothing may cross the system's callback; a window we cannot judge is not ours.
        return TRUE;
    }
}

// The first top-level window, in z-order, that passes the test; null when none does.
HWND FindTopLevelWindow(const WindowTest& test)
{
    HWND found = nullptr;
    WindowTest recordFirst = [&](HWND hwnd) {
        if (!test(hwnd))
            return false;
        found = hwnd;
        return true;
    };
    EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&recordFirst));
    return found;
}

}  // namespace

CWindowFinder::CWindowFinder()
    : className_(kMainWindowClass), isMeMessage_(RegisterWindowMessageA(kIsMeMessageName))
{
}

HWND CWindowFinder::FindMainWindow()
{
    foundWindow_ = nullptr;
    foundWindow_ = FindTopLevelWindow(boost::bind(&CWindowFinder::IsMainWindow, this, boost::placeholders::_1));
    return foundWindow_;
}

bool CWindowFinder::IsMainWindow(HWND hwnd)
{
    char name[256] = {};
    if (GetClassNameA(hwnd, name, sizeof(name)) == 0)
        name[0] = '\0';
    if (className_ != name)
        return false;
    // Another program may use the same class name; only our own main window answers the
    // registered message with its identifier. A hung window is not taken for ours.
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(hwnd, isMeMessage_, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &answer))
        return false;
    return answer == isMeMessage_;
}

bool CWindowFinder::OpenMutex()
{
    mutex_.Reset(CreateMutexA(nullptr, FALSE, mutexName_));
    return GetLastError() == ERROR_ALREADY_EXISTS;
}

bool CWindowFinder::AnotherInstanceRunning(const TStdStr& path, bool activate)
{
    int failedSearches = 0;
    while (OpenMutex()) {
        if (FindMainWindow())
            return ForwardPath(path, activate);
        // The other instance may still be starting, or may be ending: look again a little
        // later, with a fresh mutex so that we take over if it has gone meanwhile.
        if (++failedSearches >= kMaxSearches)
            return true;
        Sleep(kRetryDelayMs);
        mutex_.Reset();
    }
    return false;
}

bool CWindowFinder::ForwardPath(const TStdStr& path, bool activate)
{
    COPYDATASTRUCT data = {};
    data.dwData = copyDataTag_;
    data.cbData = static_cast<DWORD>(path.size() + 1);
    data.lpData = const_cast<char*>(path.c_str());
    LRESULT answer = SendMessageA(foundWindow_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    if (answer != 0 && activate)
        Activate(foundWindow_);
    return true;
}

void CWindowFinder::Activate(HWND hwnd)
{
    ShowWindow(hwnd, SW_SHOWNA);
    SetForegroundWindow(hwnd);
    if (IsIconic(hwnd))
        ShowWindow(hwnd, SW_RESTORE);
    BringWindowToTop(hwnd);
}

bool CWindowFinder::ProcessWindowMessage(HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    // A local flag: the path handler may pump messages that re-enter this function.
    bool handled = false;
    if (message == isMeMessage_) {
        handled = true;
        result = static_cast<LRESULT>(isMeMessage_);
    } else if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (data && data->dwData == copyDataTag_ && data->cbData > 0) {
            handled = true;
            result = 1;
            // The sender promises a NUL within cbData; we never read past cbData either way.
            const char* text = static_cast<const char*>(data->lpData);
            if (text && text[0] != '\0' && pathHandler_) {
                TStdStr path(text, strnlen(text, data->cbData));
                pathHandler_(path.c_str());
            }
        }
    }
    return handled;
}

}  // namespace tw
