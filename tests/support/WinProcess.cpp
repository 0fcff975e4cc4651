/*
 * Lets tests drive real Windows programs: start one from the test's folder and reap or kill it,
 * poll the window list until a visible window of a class appears, read a raw registry value under
 * the current user, and fetch a status bar pane's text from another process. ChildProcess owns the
 * process and thread handles that CreateProcessA fills in and closes both on destruction.
 * StatusPaneText works from a frame handle such as WaitForWindow returns.
 */
#include "tests/support/WinProcess.h"

#include <commctrl.h>

#include <vector>

namespace twtest {

std::string BinDir()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    // If no separator is found, npos + 1 wraps to 0 and the result is empty; "C:\bin\t.exe" gives
    // "C:\bin\".
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

ChildProcess::~ChildProcess()
{
    if (info_.hProcess) {
        // A zero timeout only probes; a running process is ended with code 99 and given up to 5
        // seconds before its handles close.
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(info_.hProcess, 99);
            WaitForSingleObject(info_.hProcess, 5000);
        }
        CloseHandle(info_.hProcess);
        CloseHandle(info_.hThread);
    }
}

bool ChildProcess::Start(const std::string& exe, const std::string& args)
{
    return StartProgram(BinDir() + exe, args);
}

bool ChildProcess::StartProgram(const std::string& path, const std::string& args)
{
    // Quoting keeps a path containing spaces as one token.
    std::string commandLine = "\"" + path + "\"";
    if (!args.empty())
        commandLine += " " + args;
    // CreateProcessA may write into the command line, so it gets a writable copy rather than
    // c_str().
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    return CreateProcessA(path.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info_) != FALSE;
}

DWORD ChildProcess::Wait(DWORD timeoutMs)
{
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

namespace {

struct WindowQuery {
    const char* className;
    DWORD pid;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM param)
{
    auto* query = reinterpret_cast<WindowQuery*>(param);
    char name[256] = {};
    GetClassNameA(hwnd, name, sizeof(name));
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    // A window becomes visible only after its WM_CREATE has run, so a visible one is ready
    // for the messages a test sends.
    if (lstrcmpA(name, query->className) == 0 && (query->pid == 0 || owner == query->pid) && IsWindowVisible(hwnd)) {
        query->found = hwnd;
        // FALSE stops the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND WaitForWindow(const char* className, DWORD pid, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        WindowQuery query = {className, pid, nullptr};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&query));
        if (query.found)
            return query.found;
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wraparound.
        if (GetTickCount() - start > timeoutMs)
            return nullptr;
        Sleep(50);
    }
}

bool ReadUserValue(const char* key, const char* name, std::vector<BYTE>& data)
{
    DWORD size = 0;
    // This first call passes no buffer and only learns the size in bytes; the second fills the
    // resized vector.
    if (::RegGetValueA(HKEY_CURRENT_USER, key, name, RRF_RT_ANY, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return false;
    data.resize(size);
    return ::RegGetValueA(HKEY_CURRENT_USER, key, name, RRF_RT_ANY, nullptr, data.data(), &size) == ERROR_SUCCESS;
}

namespace {
BOOL CALLBACK FindStatusBar(HWND hwnd, LPARAM param)
{
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof(name));
    if (lstrcmpiA(name, STATUSCLASSNAMEA) != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(param) = hwnd;
    return FALSE;
}
}  // namespace

std::string StatusPaneText(HWND frame, int pane)
{
    HWND bar = nullptr;
    EnumChildWindows(frame, FindStatusBar, reinterpret_cast<LPARAM>(&bar));
    if (!bar)
        return "<no status bar>";
    DWORD pid = 0;
    GetWindowThreadProcessId(bar, &pid);
    // SB_GETTEXTA writes into memory of the bar's own process, so a buffer is allocated there and
    // read back.
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process)
        return "<no access>";
    const SIZE_T size = 4096;
    void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    std::string text;
    if (remote) {
        DWORD_PTR ignored = 0;
        // The two-second limit keeps a hung target from stalling the test.
        SendMessageTimeoutA(bar, SB_GETTEXTA, pane, reinterpret_cast<LPARAM>(remote), SMTO_BLOCK, 2000, &ignored);
        char buffer[size] = {};
        SIZE_T read = 0;
        // Reading one byte less leaves the zeroed last byte as the terminator.
        ReadProcessMemory(process, remote, buffer, size - 1, &read);
        text = buffer;
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return text;
}

}  // namespace twtest
