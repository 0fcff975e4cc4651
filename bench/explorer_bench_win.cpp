// How long the explorer pane and the exports take in the real main frame:
//   - expanding a folder in the tree (enumerate, filter, sort, first paint), by default
//     C:\windows\system32;
//   - exporting one group, and every listed group into a fresh folder, of a file (by default
//     Wine's shell32.dll), next to tarnwick-cli.exe doing the same from its own process.
//
//   explorer_bench_win.exe [folder] [file] [runs]     (5 runs by default)
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchFrame_win.h"
#include "bench/BenchSupport_win.h"
#include "extraction/IconExport_win.h"
#include "shell/frame/FrameExtraction.h"
#include "shell/frame/MainFrame.h"

using namespace twbench;

namespace {

// Runs work runs times (prepare, untimed, before each); prints best and median.
double Measure(const char* what, int runs, const std::function<void(int)>& work,
               const std::function<void(int)>& prepare = {})
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare(run);
        const double start = Now();
        work(run);
        times.push_back(Now() - start);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%-58s best %6.0f ms, median %6.0f ms\n", what, times.front(), median);
    return median;
}

// Runs tarnwick-cli.exe beside this program with args and waits for it.
bool RunCli(const std::string& args)
{
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, sizeof(self));
    std::string exe = self;
    exe = exe.substr(0, exe.find_last_of('\\') + 1) + "tarnwick-cli.exe";
    std::string line = "\"" + exe + "\" " + args;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &process))
        return false;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return code == 0;
}

std::string FreshFolder(const std::string& base, const char* kind, int run)
{
    const std::string folder = base + kind + std::to_string(run);
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : "C:\\windows\\system32";
    const std::string file = argc > 2 ? argv[2] : "Z:\\usr\\lib\\i386-linux-gnu\\wine\\i386-windows\\shell32.dll";
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    tw::CMainFrame frame;
    if (!OpenFrame(frame))
        return 2;
    tw::CExplorerTree& tree = frame.Extraction()->Tree();
    tw::CIconView& view = frame.Extraction()->View();

    // The folder is located once (its parents and itself expanded, each item's icon new to
    // the system's image list), then collapsed and expanded again.
    const double located = Now();
    tree.Locate(folder);
    ::RedrawWindow(frame.Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    std::printf("%-58s %6.0f ms\n", ("locate " + folder + " (first time)").c_str(), Now() - located);
    const HTREEITEM item = tree.SelectedItem();
    auto collapse = [&](int) {
        ::SendMessageA(tree.Hwnd(), TVM_EXPAND, TVE_COLLAPSE | TVE_COLLAPSERESET, reinterpret_cast<LPARAM>(item));
        Pump();
    };
    Measure(("expand " + folder).c_str(), runs, [&](int) {
        ::SendMessageA(tree.Hwnd(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        ::RedrawWindow(frame.Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
    }, collapse);
    int listed = 0;
    for (HTREEITEM child = tree.NextItemOf(item, TVGN_CHILD); child; child = tree.NextItemOf(child, TVGN_NEXT))
        ++listed;
    std::printf("  %d items listed\n", listed);

    if (!frame.ExtractFile(file)) {
        std::printf("%s has no icons\n", file.c_str());
        return 1;
    }
    Pump();
    char temp[MAX_PATH] = {};
    ::GetTempPathA(sizeof(temp), temp);
    const std::string base = std::string(temp) + "tw-bench-" + std::to_string(::GetCurrentProcessId()) + "\\";
    ::CreateDirectoryA(base.c_str(), nullptr);
    std::printf("%s: %d icons listed\n", file.c_str(), view.ItemCount());

    const double one = Measure("Export of the first group (program)", runs, [&](int run) {
        const tw::CGroupSource source(file);
        tw::ExportGroupTo(source, 0, base + "one" + std::to_string(run) + ".ico");
    });
    const double oneCli = Measure("export --group 0 (tarnwick-cli.exe, own process)", runs, [&](int run) {
        RunCli("export \"" + file + "\" --group 0 -o \"" + base + "cli-one" + std::to_string(run) + ".ico\"");
    });
    unsigned written = 0;
    const double all = Measure("Export All (program)", runs, [&](int run) {
        written = view.ExportAllTo(FreshFolder(base, "all", run)).written;
    });
    const double allCli = Measure("export --all (tarnwick-cli.exe, own process)", runs, [&](int run) {
        RunCli("export \"" + file + "\" --all -o \"" + FreshFolder(base, "cli-all", run) + "\"");
    });
    std::printf("  Export All wrote %u files; program / command line: one group %.2f, all %.2f\n", written,
                one / oneCli, all / allCli);
    ::DestroyWindow(frame.Hwnd());
    return 0;
}
