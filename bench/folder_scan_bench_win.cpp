// How long "Extract from Folder" takes in the real main frame, from Start until the dialog
// reports "[N icon(s) found]", against tarnwick-cli.exe scanning the same folder in a
// process of its own (its start-up included; the program beside this one).
//
//   folder_scan_bench_win.exe [folder] [runs]     (default: C:\windows\system32, 3 runs)
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchFrame_win.h"
#include "bench/BenchSupport_win.h"
#include "resources/resource.h"
#include "shell/frame/MainFrame.h"

using namespace twbench;

namespace {

struct SRun {
    std::string folder;
    HWND frame = nullptr;
    UINT_PTR timer = 0;
    double milliseconds = 0;
    double cpu = 0;
    std::string status;
};
SRun g_run;

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM found)
{
    char type[16] = {};
    ::GetClassNameA(hwnd, type, sizeof(type));
    if (::GetWindow(hwnd, GW_OWNER) != g_run.frame || std::string(type) != "#32770")
        return TRUE;
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
}

// Once the dialog is up: type the folder, press Start (the scan runs inside), read the
// result and close the dialog.
void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog)
        return;
    ::KillTimer(nullptr, g_run.timer);
    ::SetDlgItemTextA(dialog, IDC_FOLDER_COMBO, g_run.folder.c_str());
    const double start = Now();
    const double cpuStart = ThreadCpu();
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FOLDER_START, BN_CLICKED), 0);
    g_run.milliseconds = Now() - start;
    g_run.cpu = ThreadCpu() - cpuStart;
    char text[100] = {};
    ::GetWindowTextA(::GetDlgItem(dialog, IDW_STATUS_BAR), text, sizeof(text));
    g_run.status = text;
    ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

double DialogScan(HWND frame, const std::string& folder, std::string& status, double& cpu)
{
    g_run.folder = folder;
    g_run.frame = frame;
    g_run.timer = ::SetTimer(nullptr, 0, 50, OnTimer);
    ::SendMessageA(frame, WM_COMMAND, ID_EXTRACT_FOLDER, 0);
    status = g_run.status;
    cpu = g_run.cpu;
    return g_run.milliseconds;
}

double CliScan(const std::string& folder, double& cpu)
{
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string program = self;
    program = program.substr(0, program.find_last_of('\\') + 1) + "tarnwick-cli.exe";
    std::string command = "\"" + program + "\" scan \"" + folder + "\"";
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE nul = ::CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = nul;
    startup.hStdError = nul;
    PROCESS_INFORMATION process = {};
    const double start = Now();
    if (!::CreateProcessA(program.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &process)) {
        ::CloseHandle(nul);
        return -1;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    const double elapsed = Now() - start;
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(process.hProcess, &created, &exited, &kernel, &user);
    cpu = CpuMilliseconds(kernel, user);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(nul);
    return elapsed;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : "C:\\windows\\system32";
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    tw::CMainFrame frame;
    if (!OpenFrame(frame))
        return 2;

    std::vector<double> dialog;
    std::vector<double> cli;
    std::vector<double> dialogCpu(runs);
    std::vector<double> cliCpu(runs);
    std::string status;
    for (int run = 0; run < runs; ++run) {
        dialog.push_back(DialogScan(frame.Hwnd(), folder, status, dialogCpu[run]));
        cli.push_back(CliScan(folder, cliCpu[run]));
    }
    std::printf("%s: %s\n", folder.c_str(), status.c_str());
    std::printf("dialog, Start to the count, median of %d: %.0f ms (processor %.0f ms)\n", runs, Median(dialog),
                Median(dialogCpu));
    std::printf("tarnwick-cli.exe scan, process included, median of %d: %.0f ms (processor %.0f ms)\n", runs,
                Median(cli), Median(cliCpu));
    std::printf("ratio: %.2f (processor %.2f)\n", Median(dialog) / Median(cli), Median(dialogCpu) / Median(cliCpu));
    ::DestroyWindow(frame.Hwnd());
    ::OleUninitialize();
    return 0;
}
