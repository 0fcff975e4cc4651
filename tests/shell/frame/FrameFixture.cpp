/*
 * Supports the frame tests. The fixture points the settings store at a registry key that is
 * deleted before and after each test, installs a message-loop scope, and opens and closes a main
 * frame on the test thread. Modal dialogs and menus are reached through thread timers, whose
 * callbacks run inside whatever loop is dispatching at the time. Each kind of timer keeps its
 * target in one file-level global, so a later call overwrites what an earlier one stored.
 * CAnswerProbe pings a window from its own thread.
 */
#include "tests/shell/frame/FrameFixture.h"

#include "shell/settings/AppSettings.h"
#include "tests/support/WinProcess.h"

namespace frametest {
namespace {

// Deletes the whole product key, Settings included, so a test neither inherits stored choices nor
// leaves any behind.
void DeleteTestKey()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "software\\Vexmoor\\TarnwickFrameTests");
}

struct DialogWatch {
    HWND owner = nullptr;
    std::function<void(HWND)> body;
    UINT_PTR timer = 0;
};
DialogWatch g_watch;

struct DialogQuery {
    HWND owner;
    HWND found;
};

// "#32770" is the system dialog class. Requiring visibility keeps the body off a dialog that is
// still being built, and returning FALSE stops the enumeration at the first match.
BOOL CALLBACK MatchOwnedDialog(HWND hwnd, LPARAM param)
{
    auto* query = reinterpret_cast<DialogQuery*>(param);
    char name[64] = {};
    ::GetClassNameA(hwnd, name, sizeof(name));
    if (lstrcmpA(name, "#32770") == 0 && ::GetWindow(hwnd, GW_OWNER) == query->owner && ::IsWindowVisible(hwnd)) {
        query->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindOwnedDialog(HWND owner)
{
    DialogQuery query = {owner, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), MatchOwnedDialog, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

// Until the dialog shows, this returns and fires again 50 ms later. The timer is killed before the
// body runs, so pumping inside the body cannot fire it again. The body is moved out first, so the
// body may itself call WhenDialogOpens.
void CALLBACK WatchTimer(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = FindOwnedDialog(g_watch.owner);
    if (!dialog)
        return;
    ::KillTimer(nullptr, g_watch.timer);
    g_watch.timer = 0;
    auto body = std::move(g_watch.body);
    body(dialog);
}

HWND g_cancelOwner = nullptr;

// Posts IDCANCEL rather than sending it, so the dialog ends from its own modal loop.
void CALLBACK CancelTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (HWND dialog = FindOwnedDialog(g_cancelOwner))
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

std::function<void()> g_later;

// One-shot: it kills its own timer by id, and it moves the body out so the body may call RunLater
// again.
void CALLBACK LaterTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    auto body = std::move(g_later);
    if (body)
        body();
}

}  // namespace

void RunLater(UINT ms, std::function<void()> body)
{
    g_later = std::move(body);
    ::SetTimer(nullptr, 0, ms, LaterTimer);
}

CDialogCanceller::CDialogCanceller(HWND owner)
{
    g_cancelOwner = owner;
    timer_ = ::SetTimer(nullptr, 0, 100, CancelTimer);
}

CDialogCanceller::~CDialogCanceller()
{
    ::KillTimer(nullptr, timer_);
    g_cancelOwner = nullptr;
}

void WhenDialogOpens(HWND owner, std::function<void(HWND dialog)> body)
{
    g_watch.owner = owner;
    g_watch.body = std::move(body);
    g_watch.timer = ::SetTimer(nullptr, 0, 50, WatchTimer);
}

// The key is deleted before the store is installed, so a frame created later reads no stored
// settings.
void FrameTest::SetUp()
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES | ICC_COOL_CLASSES | ICC_USEREX_CLASSES};
    ::InitCommonControlsEx(&controls);
    DeleteTestKey();
    tw::SettingsStore::SetInstance(&store_);
    scope_ = std::make_unique<tw::CMessageLoopScope>(loop_);
}

// Runs in the reverse order of SetUp: the frame goes and preferences are written while the store
// and the loop scope are still in place.
void FrameTest::TearDown()
{
    if (frame_ && frame_->Hwnd())
        CloseFrame();
    frame_.reset();
    tw::AppSettings::Shutdown();
    scope_.reset();
    tw::SettingsStore::SetInstance(nullptr);
    DeleteTestKey();
}

tw::CMainFrame& FrameTest::OpenFrame()
{
    frame_ = std::make_unique<tw::CMainFrame>();
    // EXPECT, not ASSERT: gtest's fatal assertions work only in functions returning void.
    EXPECT_NE(frame_->CreateEx(), nullptr);
    ::ShowWindow(frame_->Hwnd(), SW_SHOWNORMAL);
    ::UpdateWindow(frame_->Hwnd());
    Pump();
    return *frame_;
}

int FrameTest::CloseFrame()
{
    ::DestroyWindow(frame_->Hwnd());
    frame_.reset();
    int code = -1;
    MSG msg;
    // Drains the queue without dispatching. The last WM_QUIT found gives the code, and -1 stands
    // when none was posted.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            code = static_cast<int>(msg.wParam);
    }
    tw::AppSettings::Shutdown();
    return code;
}

void FrameTest::Pump()
{
    // Up to three passes, so messages posted while earlier ones were handled also run.
    for (int i = 0; i < 3; ++i) {
        if (!loop_.Pump())
            break;
    }
}

void FrameTest::SetDword(const char* name, DWORD value)
{
    ::RegSetKeyValueA(HKEY_CURRENT_USER, kSettingsKey, name, REG_DWORD, &value, sizeof(value));
}

bool FrameTest::GetDword(const char* name, DWORD& value)
{
    // The buffer limits the read to four bytes, so a missing value, or one too long for a DWORD,
    // returns false.
    DWORD size = sizeof(value);
    return ::RegGetValueA(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_ANY, nullptr, &value, &size) == ERROR_SUCCESS;
}

void FrameTest::SetBinary(const char* name, const std::vector<std::uint8_t>& bytes)
{
    ::RegSetKeyValueA(HKEY_CURRENT_USER, kSettingsKey, name, REG_BINARY, bytes.data(),
                      static_cast<DWORD>(bytes.size()));
}

bool FrameTest::GetBinary(const char* name, std::vector<std::uint8_t>& bytes)
{
    return twtest::ReadUserValue(kSettingsKey, name, bytes);
}

HMENU FrameTest::Popup(const std::vector<int>& path) const
{
    HMENU menu = frame_->CommandBar().Menu();
    for (int position : path)
        menu = menu ? ::GetSubMenu(menu, position) : nullptr;
    return menu;
}

UINT FrameTest::MenuState(UINT command)
{
    // Find the popup that holds the command, let the frame prepare it as when it opens.
    std::function<HMENU(HMENU)> find = [&](HMENU menu) -> HMENU {
        int count = ::GetMenuItemCount(menu);
        for (int i = 0; i < count; ++i) {
            if (HMENU sub = ::GetSubMenu(menu, i)) {
                if (HMENU found = find(sub))
                    return found;
            } else if (::GetMenuItemID(menu, i) == command) {
                return menu;
            }
        }
        return nullptr;
    };
    HMENU popup = find(frame_->CommandBar().Menu());
    if (!popup)
        return 0xFFFFFFFF;
    ::SendMessageA(frame_->Hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    return ::GetMenuState(popup, command, MF_BYCOMMAND);
}

void FrameTest::SendCommand(UINT id, HWND control)
{
    ::SendMessageA(frame_->Hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(control));
    Pump();
}

// thread_ is the last member, so the atomics the thread reads are built before it starts. A failed
// probe counts as missed only when the probe is not stopping and the window still exists.
CAnswerProbe::CAnswerProbe(HWND window)
    : thread_([this, window] {
          while (!stop_) {
              DWORD_PTR result = 0;
              if (::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result))
                  ++answered_;
              else if (!stop_ && ::IsWindow(window))
                  ++missed_;
              ::Sleep(20);
          }
          finished_ = true;
      })
{
}

void CAnswerProbe::Stop()
{
    // A plain join here could wait out the probe's one-second timeout.
    stop_ = true;
    // The probe may be waiting for this very thread: its messages are answered meanwhile.
    while (!finished_) {
        MSG msg;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    // The joinable check makes the destructor's call after an explicit Stop harmless.
    if (thread_.joinable())
        thread_.join();
}

}  // namespace frametest
