/*
 * Supplies the shell's system services through Win32 ANSI calls. Calls that fill a fixed MAX_PATH
 * buffer report a length at or past the buffer when the result did not fit, so each checks that
 * length and returns empty, or the path unchanged, rather than cut-off text.
 */
#include "shell/ShellPlatform.h"

#include <windows.h>

#include <cstdio>

namespace tw {
namespace platform {

TStdStr CurrentProgramPath()
{
    char buffer[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    return n > 0 && n < MAX_PATH ? TStdStr(buffer, n) : TStdStr();
}

TStdStr AbsolutePath(const TStdStr& path)
{
    if (path.empty())
        return path;
    char buffer[MAX_PATH] = {};
    const DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, buffer, nullptr);
    return n > 0 && n < MAX_PATH ? TStdStr(buffer, n) : path;
}

TStdStr TemporaryFolder()
{
    char buffer[MAX_PATH + 1] = {};
    // The extra byte leaves room for the NUL after a path of full MAX_PATH length; GetTempPathA's
    // result already ends with a backslash.
    const DWORD n = GetTempPathA(sizeof(buffer), buffer);
    return n > 0 && n < sizeof(buffer) ? TStdStr(buffer, n) : TStdStr();
}

void DebugOutput(const char* text)
{
    OutputDebugStringA(text);
}

TStdStr SystemErrorText(std::uint32_t code)
{
    const DWORD error = code == 0xFFFFFFFFu ? GetLastError() : code;
    char* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text, which is why it is
    // released with LocalFree; system messages usually end with "\r\n", trimmed below.
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                   reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
    TStdStr text = n && buffer ? TStdStr(buffer, n) : TStdStr();
    if (buffer)
        LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

std::uint32_t CurrentThreadId()
{
    return GetCurrentThreadId();
}

TStdStr LocalTimeStamp()
{
    SYSTEMTIME t = {};
    GetLocalTime(&t);
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%02u/%02u/%04u %02u:%02u:%02u.%03u", t.wMonth, t.wDay, t.wYear, t.wHour,
                  t.wMinute, t.wSecond, t.wMilliseconds);
    return buffer;
}

}  // namespace platform
}  // namespace tw
