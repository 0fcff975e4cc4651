// Times the painting of a skinned frame: a 1280 x 1024 window framed by each skin found in
// skins\ beside this program, its whole frame painted (WM_NCPAINT) and its shape rebuilt
// (a size change) many times; prints the median per paint and per reshape.
//   tests/wine/wine-run build/win32/bin/skin_paint_bench_win.exe [ROUNDS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BenchSupport_win.h"
#include "custom/skins/FrameSkinManager_win.h"
#include "shell/settings/MemorySettingsStore.h"

using namespace twbench;

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder = folder.substr(0, folder.find_last_of('\\') + 1) + "skins\\";

    tw::MemorySettingsStore store;
    tw::SettingsStore::SetInstance(&store);
    tw::CFrameSkinManager manager(folder);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "SkinPaintBench";
    ::RegisterClassA(&wc);
    HWND hwnd = ::CreateWindowExA(0, wc.lpszClassName, "Tarnwick v1.9", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1280,
                                  1024, nullptr, nullptr, wc.hInstance, nullptr);
    std::printf("skin      paint (median)  reshape (median)  window %dx%d, %d rounds\n", 1280, 1024, rounds);
    for (const std::string& skin : manager.Skins()) {
        manager.Load(skin, hwnd, false);
        std::vector<double> paints, shapes;
        for (int i = 0; i < rounds; ++i) {
            double start = Now();
            ::SendMessageA(hwnd, WM_NCPAINT, 1, 0);
            ::GdiFlush();
            paints.push_back(Now() - start);
            start = Now();
            ::SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(1280, 1024));
            shapes.push_back(Now() - start);
        }
        std::printf("%-9s %8.2f ms %15.2f ms\n", skin.c_str(), Median(paints), Median(shapes));
    }
    ::DestroyWindow(hwnd);
    tw::SettingsStore::SetInstance(nullptr);
    return 0;
}
