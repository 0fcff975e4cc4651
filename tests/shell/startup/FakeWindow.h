// A top-level window of Tarnwick's main window class, living in the test process on a
// thread of its own. It either plays the running program (answers the is-me question and
// takes forwarded paths) or a decoy of another program that merely shares the class name.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace twtest {

class FakeWindow {
public:
    enum class Role { Program, Decoy };

    struct CopyData {
        ULONG_PTR tag;
        DWORD size;
        std::string bytes;  // exactly size bytes
    };

    explicit FakeWindow(Role role, LRESULT copyDataAnswer = 1);
    ~FakeWindow();
    FakeWindow(const FakeWindow&) = delete;
    FakeWindow& operator=(const FakeWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    bool Alive() const { return IsWindow(hwnd_) != FALSE; }
    std::vector<CopyData> Received();
    int CloseRequests();

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Loop();

    Role role_;
    LRESULT copyDataAnswer_;
    UINT isMe_;
    HWND hwnd_ = nullptr;
    DWORD threadId_ = 0;
    std::thread thread_;
    std::mutex lock_;
    std::condition_variable ready_;
    bool started_ = false;
    std::vector<CopyData> received_;
    int closeRequests_ = 0;
};

}  // namespace twtest
