// How long "Extract from File" takes in the real main frame: from naming a file until the
// icon view is filled, its first item selected, the image strip filled and the window
// painted. Each run reads the file again for every group, as the program does.
//
//   extract_bench_win.exe [path] [runs]     (default: Wine's shell32.dll, 5 runs)
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchFrame_win.h"
#include "bench/BenchSupport_win.h"
#include "shell/frame/MainFrame.h"

using namespace twbench;

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : "Z:\\usr\\lib\\i386-linux-gnu\\wine\\i386-windows\\shell32.dll";
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    tw::CMainFrame frame;
    if (!OpenFrame(frame))
        return 2;

    std::vector<double> times;
    std::vector<double> cpu;
    int items = 0;
    bool selected = false;
    for (int run = 0; run < runs; ++run) {
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        const double cpuStart = ThreadCpu();
        ::QueryPerformanceCounter(&start);
        const bool ok = frame.ExtractFile(path);
        ::RedrawWindow(frame.Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        ::QueryPerformanceCounter(&end);
        times.push_back(Milliseconds(start, end));
        cpu.push_back(ThreadCpu() - cpuStart);
        HWND view = frame.IconViewPane().Window();
        items = static_cast<int>(::SendMessageA(view, LVM_GETITEMCOUNT, 0, 0));
        selected = ok && ::SendMessageA(view, LVM_GETITEMSTATE, 0, LVIS_SELECTED) != 0;
    }
    std::printf("first run (nothing of the file read before in this process): %.0f ms, processor %.0f ms\n",
                times.front(), cpu.front());
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%s: %d icons, first selected: %s\n", path.c_str(), items, selected ? "yes" : "no");
    std::printf("extract, fill, select and paint over %d runs: best %.0f ms, median %.0f ms, worst %.0f ms\n", runs,
                times.front(), times[times.size() / 2], times.back());
    std::printf("processor time of the user-interface thread: best %.0f ms, median %.0f ms\n", cpu.front(),
                cpu[cpu.size() / 2]);
    ::DestroyWindow(frame.Hwnd());
    return selected ? 0 : 1;
}
