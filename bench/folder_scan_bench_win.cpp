// How long "Extract from Folder" takes in the real main frame, from Start until the dialog
// reports "[N icon(s) found]", against tarnwick-cli.exe scanning the same folder in a
// process of its own (its start-up included; the program beside this one); then Export All
// of what the scan listed against "tarnwick-cli.exe scan --export" of the same folder, and
// the program's working set after each.
//
//   folder_scan_bench_win.exe [folder | copies:N] [runs] [find]
//
// The default folder is C:\windows\system32; "copies:N" makes a folder of N copies of Wine's
// shell32.dll in the temporary folder (50 copies: about 9,200 groups) and removes it after.
// After the scan, the find bar over what it listed: Distinct Icons Only switched on and off,
// and a search typed one key at a time, each timed until the icon view has painted; "find"
// stops there, without the exports.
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
#include "extraction/IconView_win.h"
#include "resources/resource.h"
#include "shell/frame/FrameExtraction.h"
#include "shell/frame/MainFrame.h"

using namespace twbench;

namespace {

// State shared between DialogScan and OnTimer: the dialog's modal loop runs inside DialogScan's
// SendMessageA, so the timer callback has to carry the folder in and the times and status out.
struct SRun {
    std::string folder;
    HWND frame = nullptr;
    UINT_PTR timer = 0;
    double milliseconds = 0;
    double cpu = 0;
    std::string status;
};
// Global because a timer with no window passes the callback no user data; one scan at a time.
SRun g_run;

// EnumThreadWindows callback: stops the enumeration (FALSE) at the first window that is owned by
// the frame and has the standard dialog class, and writes its handle through found.
BOOL CALLBACK FindDialog(HWND hwnd, LPARAM found)
{
    // Only "#32770" has to match: a longer class name is cut to 15 characters and so never
    // compares equal.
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
    // Called every 50 ms from the modal loop; until the dialog exists it returns and waits for the
    // next tick.
    HWND dialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    // The timer is killed before Start so that a later tick cannot find the dialog again and press
    // Start a second time.
    if (!dialog)
        return;
    ::KillTimer(nullptr, g_run.timer);
    ::SetDlgItemTextA(dialog, IDC_FOLDER_COMBO, g_run.folder.c_str());
    // Start is sent, not posted, so the whole scan runs inside that call and these two clocks
    // bracket exactly it.
    const double start = Now();
    const double cpuStart = ThreadCpu();
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FOLDER_START, BN_CLICKED), 0);
    g_run.milliseconds = Now() - start;
    g_run.cpu = ThreadCpu() - cpuStart;
    // The status bar is read straight after the scan, while the dialog is still open; up to 99
    // characters are kept.
    char text[100] = {};
    ::GetWindowTextA(::GetDlgItem(dialog, IDW_STATUS_BAR), text, sizeof(text));
    // Cancel is posted, so the dialog closes from its own loop after this callback has returned,
    // which ends DialogScan's SendMessageA.
    g_run.status = text;
    ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

// The timer is set before the command because ID_EXTRACT_FOLDER opens a modal dialog and
// SendMessageA returns only once OnTimer has closed it; the results are then read from g_run.
double DialogScan(HWND frame, const std::string& folder, std::string& status, double& cpu)
{
    g_run.folder = folder;
    g_run.frame = frame;
    // A thread timer: the system picks its id, which is kept so that OnTimer can kill it.
    g_run.timer = ::SetTimer(nullptr, 0, 50, OnTimer);
    ::SendMessageA(frame, WM_COMMAND, ID_EXTRACT_FOLDER, 0);
    status = g_run.status;
    cpu = g_run.cpu;
    return g_run.milliseconds;
}

// Runs tarnwick-cli.exe scan (with --export when exportFolder is given) with its output sent to
// NUL; returns wall milliseconds from before process creation to its exit, or -1 when it cannot
// start, and sets cpu to the child's kernel plus user time.
double CliScan(const std::string& folder, double& cpu, const std::string& exportFolder = std::string())
{
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string program = self;
    program = program.substr(0, program.find_last_of('\\') + 1) + "tarnwick-cli.exe";
    std::string command = "\"" + program + "\" scan \"" + folder + "\"";
    if (!exportFolder.empty())
        command += " --export \"" + exportFolder + "\"";
    // Inheritable, and CreateProcessA is called with inheritance on, so the child gets this NUL
    // handle as its standard output and error.
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE nul = ::CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = nul;
    startup.hStdError = nul;
    PROCESS_INFORMATION process = {};
    // The clock starts before CreateProcessA so that the process's start-up is counted.
    const double start = Now();
    if (!::CreateProcessA(program.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &process)) {
        ::CloseHandle(nul);
        // cpu is left as it was on this path.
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

// Per-process names, for example process 1234 and "copies" give "<temp>tw-scan-bench-1234-copies";
// GetTempPathA's result already ends in a backslash.
std::string TempFolder(const std::string& name)
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(sizeof(temp), temp);
    return std::string(temp) + "tw-scan-bench-" + std::to_string(::GetCurrentProcessId()) + "-" + name;
}

// Deletes the files directly inside folder, then the folder itself; it descends into no subfolder,
// and RemoveDirectoryA removes only an empty folder.
void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found = {};
    HANDLE find = ::FindFirstFileA((folder + "\\*").c_str(), &found);
    // When the search fails, more starts FALSE and the loop does not run.
    for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = ::FindNextFileA(find, &found)) {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            ::DeleteFileA((folder + "\\" + name).c_str());
    }
    if (find != INVALID_HANDLE_VALUE)
        ::FindClose(find);
    ::RemoveDirectoryA(folder.c_str());
}

// A folder of count copies of Wine's shell32.dll.
std::string MakeCopies(int count)
{
    // Every copy is made from this one fixed path.
    const std::string source = "Z:\\usr\\lib\\i386-linux-gnu\\wine\\i386-windows\\shell32.dll";
    const std::string folder = TempFolder("copies");
    ::CreateDirectoryA(folder.c_str(), nullptr);
    // FALSE lets CopyFileA overwrite a copy left from before.
    for (int i = 0; i < count; ++i)
        ::CopyFileA(source.c_str(), (folder + "\\shell32-" + std::to_string(i) + ".dll").c_str(), FALSE);
    return folder;
}

// The command sent (or the text typed) and the icon view painted, in milliseconds.
double Painted(HWND view, const std::function<void()>& change)
{
    // UpdateWindow paints at once when the view has an invalid region, so the time covers the
    // change and its repaint.
    const double start = Now();
    change();
    ::UpdateWindow(view);
    return Now() - start;
}

// Times Distinct Icons Only switched on then off once per run, then a search typed one prefix at a
// time, and clears the search at the end.
void FindTimings(tw::CMainFrame& frame, int runs)
{
    HWND view = frame.Extraction()->View().Hwnd();
    auto toggle = [&] { ::SendMessageA(frame.Hwnd(), WM_COMMAND, ID_VIEW_DISTINCT_ICONS, 0); };
    std::vector<double> on, off;
    // At least five pairs: with runs 3 there are still 5.
    for (int run = 0; run < std::max(runs, 5); ++run) {
        on.push_back(Painted(view, toggle));
        // Read while the switch is on; read again after it is off, this gives the full count
        // printed beside it.
        const int shown = frame.Extraction()->View().ItemCount();
        off.push_back(Painted(view, toggle));
        if (run == 0)
            std::printf("Distinct Icons Only: %d rows instead of %d; the first switch on %.1f ms (its icons made)\n",
                        shown, frame.Extraction()->View().ItemCount(), on[0]);
    }
    // The first switch on is printed above and left out of the median, so 5 runs give a median of
    // 4.
    on.erase(on.begin());
    std::printf("Distinct Icons Only, median of %zu: on %.1f ms, off %.1f ms\n", on.size(), Median(on), Median(off));
    HWND box = frame.FindBar().SearchBox();
    // Seven keystrokes: "d", "dl", "dll" and so on up to the whole text.
    const std::string typed = "dll - 4";
    std::vector<double> keys;
    for (std::size_t n = 1; n <= typed.size(); ++n)
        keys.push_back(Painted(view, [&] { ::SetWindowTextA(box, typed.substr(0, n).c_str()); }));
    const double worst = *std::max_element(keys.begin(), keys.end());
    std::printf("search \"%s\" typed over %d rows: %d shown; per key median %.1f ms, worst %.1f ms\n", typed.c_str(),
                static_cast<int>(frame.Extraction()->View().Items().size()), frame.Extraction()->View().ItemCount(),
                Median(keys), worst);
    ::SetWindowTextA(box, "");
    ::UpdateWindow(view);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string folder = argc > 1 ? argv[1] : "C:\\windows\\system32";
    // At least one run; 3 when not given.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const bool findOnly = argc > 3 && std::string(argv[3]) == "find";
    // rfind from position 0 is true only when the text starts with "copies:".
    const bool copies = folder.rfind("copies:", 0) == 0;
    if (copies)
        folder = MakeCopies(std::max(1, std::atoi(folder.c_str() + 7)));
    tw::CMainFrame frame;
    if (!OpenFrame(frame))
        return 2;
    std::printf("working set with the window open: %.1f MB\n", WorkingSetMb());

    std::vector<double> dialog;
    std::vector<double> cli;
    // Sized up front because DialogScan and CliScan write each run's processor time by index.
    std::vector<double> dialogCpu(runs);
    std::vector<double> cliCpu(runs);
    std::string status;
    // Dialog and command line alternate, so each pair runs under the same conditions.
    for (int run = 0; run < runs; ++run) {
        dialog.push_back(DialogScan(frame.Hwnd(), folder, status, dialogCpu[run]));
        cli.push_back(CliScan(folder, cliCpu[run]));
    }
    // status is the one from the last run.
    std::printf("%s: %s\n", folder.c_str(), status.c_str());
    std::printf("dialog, Start to the count, median of %d: %.0f ms (processor %.0f ms)\n", runs, Median(dialog),
                Median(dialogCpu));
    std::printf("tarnwick-cli.exe scan, process included, median of %d: %.0f ms (processor %.0f ms)\n", runs,
                Median(cli), Median(cliCpu));
    // Above 1 when the dialog is slower than the separate process.
    std::printf("ratio: %.2f (processor %.2f)\n", Median(dialog) / Median(cli), Median(dialogCpu) / Median(cliCpu));
    tw::CIconView& view = frame.Extraction()->View();
    std::printf("working set after the scan: %.1f MB (%u records, %u icons made)\n", WorkingSetMb(),
                static_cast<unsigned>(view.Items().size()), static_cast<unsigned>(view.IconCount()));
    // Works on what the last dialog scan listed.
    FindTimings(frame, runs);
    // Same clean-up order as the end of main; OleUninitialize pairs with the OleInitialize in
    // OpenFrame.
    if (findOnly) {
        ::DestroyWindow(frame.Hwnd());
        if (copies)
            RemoveTree(folder);
        ::OleUninitialize();
        return 0;
    }

    std::vector<double> exportAll;
    std::vector<double> exportCli;
    unsigned written = 0;
    for (int run = 0; run < runs; ++run) {
        // Each run exports into an empty folder of its own, removed after the clock stops; cliOut
        // is not created here but passed to --export.
        const std::string out = TempFolder("all" + std::to_string(run));
        ::CreateDirectoryA(out.c_str(), nullptr);
        const double start = Now();
        // written keeps the count of the last run.
        written = view.ExportAllTo(out).written;
        exportAll.push_back(Now() - start);
        RemoveTree(out);
        const std::string cliOut = TempFolder("cli" + std::to_string(run));
        double cpu = 0;
        exportCli.push_back(CliScan(folder, cpu, cliOut));
        RemoveTree(cliOut);
    }
    std::printf("Export All, %u files, median of %d: %.0f ms\n", written, runs, Median(exportAll));
    std::printf("tarnwick-cli.exe scan --export, process included, median of %d: %.0f ms\n", runs, Median(exportCli));
    std::printf("ratio: %.2f\n", Median(exportAll) / Median(exportCli));
    std::printf("working set after Export All: %.1f MB\n", WorkingSetMb());
    ::DestroyWindow(frame.Hwnd());
    if (copies)
        RemoveTree(folder);
    ::OleUninitialize();
    return 0;
}
