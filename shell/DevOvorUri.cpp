// Entry point of Tarnwick.exe.
#include <windows.h>
#include <commctrl.h>

#include "framework/win/MessageLoop.h"
#include "shell/AppSettings.h"
#include "shell/MainFrame.h"
#include "shell/RegistrySettingsStore_win.h"

namespace {

// Centres a top-level window in the desktop work area, kept inside it.
void CentreInWorkArea(HWND hwnd)
{
    RECT work = {};
    // The work area is the desktop less the taskbar and docked bars.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT rect = {};
    GetWindowRect(hwnd, &rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // For a work area 1920 pixels wide from 0 and a window 600 wide, x is 0 + (1920 - 600) / 2 =
    // 660.
    int x = work.left + ((work.right - work.left) - width) / 2;
    int y = work.top + ((work.bottom - work.top) - height) / 2;
    // Clamped only at the top and left, so a window larger than the work area keeps its top-left
    // corner on screen.
    x = x < work.left ? work.left : x;
    y = y < work.top ? work.top : y;
    SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand)
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls),
                                      ICC_BAR_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES | ICC_COOL_CLASSES};
    InitCommonControlsEx(&controls);
    tw::RegistrySettingsStore store("Vexmoor", "Tarnwick");
    tw::SettingsStore::SetInstance(&store);

    // The loop, its scope and the frame end at the closing brace, before the preferences are
    // written.
    int exitCode = 0;
    {
        tw::CMessageLoop loop;
        tw::CMessageLoopScope scope(loop);
        tw::CMainFrame frame;
        if (!frame.CreateEx())
            return 0;
        CentreInWorkArea(frame.Hwnd());
        ShowWindow(frame.Hwnd(), showCommand);
        exitCode = loop.Run();
    }
    // The shared preferences are written while the store is still there.
    tw::AppSettings::Shutdown();
    // Cleared because store is destroyed when WinMain returns.
    tw::SettingsStore::SetInstance(nullptr);
    return exitCode;
}
