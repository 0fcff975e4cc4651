#include "shell/Application.h"

#include <commctrl.h>
#include <ole2.h>

#include <memory>
#include <vector>

#include <boost/bind/bind.hpp>

#include "custom/FrameServices_win.h"
#include "custom/CustomServices_win.h"
#include "framework/win/MessageLoop.h"
#include "shell/CommandLine.h"
#include "shell/crash/CrashTest_win.h"
#include "shell/log/DiagnosticLog.h"
#include "shell/log/ProgramLog_win.h"
#include "shell/frame/MainFrame.h"
#include "shell/ProductIdentity.h"
#include "shell/ProgramLocation.h"
#include "shell/ShellPlatform.h"
#include "shell/WindowFinder.h"

namespace tw {

namespace {

Application* g_application = nullptr;

const char* const kRegistryCompany = product::kCompany;
const char* const kRegistryProduct = product::kName;

}  // namespace

Application::Application()
{
    g_application = this;
    currentUserHive_ = true;
    Guard().SetPathHandler(boost::bind(&Application::OpenPath, this, boost::placeholders::_1));
}

Application::~Application()
{
    Guard().SetPathHandler(CWindowFinder::PathHandler());
    if (g_application == this)
        g_application = nullptr;
}

Application* Application::Instance() { return g_application; }

CWindowFinder& Application::Guard()
{
    static CWindowFinder guard;
    return guard;
}

void Application::InitModule(HINSTANCE instance)
{
    moduleInstance_ = instance;
    mainThreadId_ = GetCurrentThreadId();
}

bool Application::InitInstance()
{
    // The program takes one optional path and shows none of the parser's messages.
    CommandLine commandLine("-/");
    commandLine.AddArgument("path", "", "");
    std::vector<TStdStr> messages;
    commandLine.Parse(GetCommandLineA(), messages);
    // Made absolute here, against this start's own folder: the program that receives it,
    // this one or the one already running, may stand in any folder.
    const TStdStr path = platform::AbsolutePath(commandLine.ArgumentValue(0));

    if (Guard().AnotherInstanceRunning(path, true))
        return false;
    // Only the running instance writes the log: a second start would empty it.
    UseLogForCaughtExceptions(DiagnosticLog::Instance());
    UseLogInCrashReports(DiagnosticLog::Instance());
    LogProgramStart(DiagnosticLog::Instance(), GetCommandLineA());

    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof(controls),
                                     ICC_BAR_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES | ICC_COOL_CLASSES};
    InitCommonControlsEx(&controls);

    registryCompany_ = kRegistryCompany;
    registryProduct_ = kRegistryProduct;
    UseSettingsStore();

    OpenPath(path.c_str());
    return true;
}

void Application::UseSettingsStore()
{
    settingsStore_.SetCompany(registryCompany_);
    settingsStore_.SetProduct(registryProduct_);
    settingsStore_.SetCurrentUser(currentUserHive_);
    SettingsStore::SetInstance(&settingsStore_);
}

void Application::ExitInstance() {}

bool Application::OpenPath(const char* path)
{
    if (!path || path[0] == '\0')
        return true;
    if (frame_ && frame_->IsWindow())
        frame_->OpenPath(TStdStr(path));
    else
        pendingPath_ = path;
    return true;
}

void Application::DeliverPendingPath()
{
    if (pendingPath_.empty())
        return;
    TStdStr path;
    path.swap(pendingPath_);
    OpenPath(path.c_str());
}

int Application::Run(const char* /*commandLine*/, int showCommand)
{
    frame_ = std::make_unique<CMainFrame>();
    // The guard answers right after the frame's placement keeper, from the window's birth.
    frame_->AddMessageHandler(&guardLink_);
    RECT rect = {0, 0, 600, 400};
    HWND hwnd = frame_->CreateEx(nullptr, &rect);
    if (!hwnd) {
        frame_.reset();
        return 0;
    }
    ProgramLocation::Instance().SetOwnerWindow(hwnd);
    customServices_ = std::make_unique<CCustomServices>(*frame_);
    customServices_->Start();
    // Joined to the frame's windows and commands; taken apart before the frame object goes.
    auto services = std::make_unique<CFrameServices>(*frame_);
    CentreInWorkArea(hwnd);
    ShowWindow(hwnd, showCommand);
    DeliverPendingPath();
    RaiseRequestedCrash(hwnd);

    CMessageLoop* loop = CMessageLoop::Current();
    int exitCode = loop ? loop->Run() : 0;
    // Message boxes from here on have no owner: the main window is gone.
    ProgramLocation::Instance().SetOwnerWindow(nullptr);
    services.reset();
    customServices_.reset();
    frame_.reset();
    return exitCode;
}

void Application::CentreInWorkArea(HWND hwnd)
{
    RECT area = {};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0))
        return;
    RECT window = {};
    GetWindowRect(hwnd, &window);
    LONG width = window.right - window.left;
    LONG height = window.bottom - window.top;
    LONG left = area.left + (area.right - area.left - width) / 2;
    LONG top = area.top + (area.bottom - area.top - height) / 2;
    // Keep the window inside the work area, its top-left corner first.
    if (left + width > area.right)
        left = area.right - width;
    if (top + height > area.bottom)
        top = area.bottom - height;
    if (left < area.left)
        left = area.left;
    if (top < area.top)
        top = area.top;
    SetWindowPos(hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Application::GuardLink::ProcessMessage(CMessage& m)
{
    return Guard().ProcessWindowMessage(m.hwnd, m.msg, m.wParam, m.lParam, m.result);
}

}  // namespace tw
