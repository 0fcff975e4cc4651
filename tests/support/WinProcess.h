// Helpers for Windows tests that drive real processes and windows under Wine.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace twtest {

// Folder of the running test program (with a trailing backslash); the program files
// under test are built into the same folder.
std::string BinDir();

// A child process started by a test; killed on destruction if it is still running.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Starts BinDir() + exe with the given argument text; false when it cannot start.
    bool Start(const std::string& exe, const std::string& args = std::string());
    // Starts the program at a full path.
    bool StartProgram(const std::string& path, const std::string& args = std::string());
    // Waits up to timeoutMs for the process to end; returns its exit code, or
    // STILL_ACTIVE (259) when it is still running.
    DWORD Wait(DWORD timeoutMs);
    DWORD Id() const { return info_.dwProcessId; }
    HANDLE Handle() const { return info_.hProcess; }

private:
    PROCESS_INFORMATION info_ = {};
};

// Polls for a visible top-level window of the given class that belongs to process pid
// (0: any) until timeoutMs passes.
HWND WaitForWindow(const char* className, DWORD pid, DWORD timeoutMs);

// Reads the value name below HKEY_CURRENT_USER\key as raw bytes, whatever its type;
// false when the key or the value is absent.
bool ReadUserValue(const char* key, const char* name, std::vector<BYTE>& data);

// Text of one status bar pane of another process's main window, read through a buffer
// placed in that process.
std::string StatusPaneText(HWND frame, int pane);

}  // namespace twtest
