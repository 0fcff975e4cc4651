// A main frame created in the test process, with its settings in a key of its own
// (HKEY_CURRENT_USER\software\Vexmoor\TarnwickFrameTests, emptied before each test), a
// message loop for its accelerators and idle work, and helpers to read its controls.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/win/MessageLoop.h"
#include "shell/frame/MainFrame.h"
#include "shell/settings/RegistrySettingsStore_win.h"

namespace frametest {

constexpr const char kProduct[] = "TarnwickFrameTests";
constexpr const char kSettingsKey[] = "software\\Vexmoor\\TarnwickFrameTests\\Settings";

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates, shows and paints the frame (the first paint restores the placement).
    tw::CMainFrame& OpenFrame();
    // Destroys the frame as closing it would; returns the exit code it posted (-1: none)
    // and writes the shared preferences as the end of the process would.
    int CloseFrame();
    // Runs the queued messages and the idle work.
    void Pump();

    // The registry below kSettingsKey.
    static void SetDword(const char* name, DWORD value);
    static bool GetDword(const char* name, DWORD& value);
    static void SetBinary(const char* name, const std::vector<std::uint8_t>& bytes);
    static bool GetBinary(const char* name, std::vector<std::uint8_t>& bytes);

    // Menu helpers on the frame's menu (the menu bar's).
    HMENU Popup(const std::vector<int>& path) const;
    UINT MenuState(UINT command);  // after the popup holding it was opened
    void SendCommand(UINT id, HWND control = nullptr);

    std::unique_ptr<tw::CMainFrame> frame_;

private:
    tw::RegistrySettingsStore store_{"Vexmoor", kProduct};
    tw::CMessageLoop loop_;
    std::unique_ptr<tw::CMessageLoopScope> scope_;
};

// Runs body once the next modal loop (a dialog started by the frame) is idle; body gets
// the dialog window found with the given owner.
void WhenDialogOpens(HWND owner, std::function<void(HWND dialog)> body);

// Runs body once, ms milliseconds from now, inside whatever message loop runs then (a
// menu's, a dialog's): how a test looks at a menu while it is open.
void RunLater(UINT ms, std::function<void()> body);

// While it lives, every dialog the owner opens is cancelled as soon as it shows.
class CDialogCanceller {
public:
    explicit CDialogCanceller(HWND owner);
    CDialogCanceller(const CDialogCanceller&) = delete;
    CDialogCanceller& operator=(const CDialogCanceller&) = delete;
    ~CDialogCanceller();

private:
    UINT_PTR timer_;
};

// While it lives, a thread of its own asks window, again and again, to answer an empty
// message within a second, as the system does before it calls a window hung.
class CAnswerProbe {
public:
    explicit CAnswerProbe(HWND window);
    CAnswerProbe(const CAnswerProbe&) = delete;
    CAnswerProbe& operator=(const CAnswerProbe&) = delete;
    ~CAnswerProbe() { Stop(); }

    void Stop();
    unsigned Answered() const { return answered_; }
    unsigned Missed() const { return missed_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<unsigned> answered_{0};
    std::atomic<unsigned> missed_{0};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

}  // namespace frametest
