// How long "Extract from File" takes in the real main frame: from naming a file until the
// icon view is filled, its first item selected, the image strip filled and the window
// painted, and the process's working set after it.
//
//   extract_bench_win.exe [path | many] [runs]     (default: Wine's shell32.dll, 5 runs)
//
// "many" makes a module of 65535 groups, each its own directory over one shared 16 x 16
// image, in the temporary folder and removes it after.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchFrame_win.h"
#include "bench/BenchSupport_win.h"
#include "shell/frame/FrameExtraction.h"
#include "shell/frame/MainFrame.h"
#include "tests/support/IconFixtures.h"

using namespace twbench;

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string MakeManyGroups()
{
    twtest::CPeBuilder pe;
    pe.AddIcon(1, twtest::MakeBitmapImage(16, 16, 4));
    for (std::uint32_t g = 1; g <= 0xFFFF; ++g)
        pe.AddGroup(static_cast<std::uint16_t>(g), {1});
    char temp[MAX_PATH] = {};
    ::GetTempPathA(sizeof(temp), temp);
    const std::string path = std::string(temp) + "tw-bench-" + std::to_string(::GetCurrentProcessId()) + "-many.dll";
    twtest::WriteBytesToFile(path, pe.Build());
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string path = argc > 1 ? argv[1] : "Z:\\usr\\lib\\i386-linux-gnu\\wine\\i386-windows\\shell32.dll";
    const bool many = path == "many";
    if (many)
        path = MakeManyGroups();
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
    std::printf("working set after it: %.1f MB (%u icons made)\n", WorkingSetMb(),
                static_cast<unsigned>(frame.Extraction()->View().IconCount()));
    ::DestroyWindow(frame.Hwnd());
    if (many)
        ::DeleteFileA(path.c_str());
    return selected ? 0 : 1;
}
