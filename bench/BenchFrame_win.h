// The real main frame, made and shown as the program shows it, for the benchmarks that time
// its commands.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <cstdio>

#include "bench/BenchSupport_win.h"
#include "shell/frame/MainFrame.h"

namespace twbench {

// Creates, shows and paints frame at 1000 x 760; false (with a line on stdout) when it fails.
inline bool OpenFrame(tw::CMainFrame& frame)
{
    ::OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_COOL_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    const RECT rect = {0, 0, 1000, 760};
    if (!frame.CreateEx(nullptr, &rect)) {
        std::printf("the main window could not be created\n");
        return false;
    }
    ::ShowWindow(frame.Hwnd(), SW_SHOW);
    ::UpdateWindow(frame.Hwnd());
    Pump();
    return true;
}

}  // namespace twbench
