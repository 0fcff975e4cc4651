// Entry point of Tarnwick.exe: brings the application object up, runs it and takes it
// down, all inside the exception frame whose filter writes the crash report.
#include <windows.h>

#include <boost/bind/bind.hpp>

#include "framework/win/MessageLoop.h"
#include "shell/Application.h"
#include "shell/crash/CrashFrame_win.h"
#include "shell/crash/CrashReport_win.h"
#include "shell/crash/CrashTest_win.h"

namespace {

// The one application object; it, and with it the single-instance guard, exists before
// the entry point runs. The settings it holds are written when the process ends.
tw::Application g_application;

const char kEntryLocation[] = "DevOvorUri - _tWinMain";

int RunApplication(HINSTANCE instance, LPSTR commandLine, int showCommand)
{
    // Loads the window system before anything else needs it.
    DefWindowProcA(nullptr, 0, 0, 0);
    tw::Application& app = g_application;
    app.InitModule(instance);

    int exitCode = 0;
    if (app.InitInstance()) {
        tw::CMessageLoop loop;
        tw::CMessageLoopScope mainThreadLoop(loop);
        exitCode = app.Run(commandLine, showCommand);
    }
    app.ExitInstance();
    return exitCode;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand)
{
    tw::InstallCrashReport();
    tw::ReadCrashTestRequest();
    int exitCode =
        tw::RunInCrashFrame(boost::bind(&RunApplication, instance, commandLine, showCommand), kEntryLocation);
    if (exitCode == tw::kCrashExitCode) {
        // After a crash nothing in the process can be trusted: end it here rather than let
        // the process-wide objects write half-changed preferences back to the registry.
        TerminateProcess(GetCurrentProcess(), static_cast<UINT>(tw::kCrashExitCode));
    }
    return exitCode;
}
