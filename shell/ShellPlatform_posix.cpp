/*
 * Implements the shell's system services for POSIX from getcwd, the environment, errno, the gettid
 * system call and gettimeofday, with the program path read from the Linux /proc/self/exe link.
 * Failures give empty text or the input unchanged rather than an error.
 */
#include "shell/ShellPlatform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/time.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tw {
namespace platform {

TStdStr CurrentProgramPath()
{
    char buffer[4096];
    // readlink writes no terminating NUL, so the returned length sets the string's size.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    return n > 0 ? TStdStr(buffer, static_cast<std::size_t>(n)) : TStdStr();
}

TStdStr AbsolutePath(const TStdStr& path)
{
    char folder[4096];
    if (path.empty() || path[0] == '/' || !getcwd(folder, sizeof(folder)))
        return path;
    // No normalising is done: "a/../b" in "/home/x" becomes "/home/x/a/../b".
    return TStdStr(folder) + "/" + path;
}

TStdStr TemporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    // An unset or empty TMPDIR gives "/tmp/"; the slash is added only when missing.
    TStdStr path = folder && *folder ? folder : "/tmp";
    return path.back() == '/' ? path : path + "/";
}

// Without a debugger channel the messages go nowhere; the HTML file is the record.
void DebugOutput(const char*) {}

TStdStr SystemErrorText(std::uint32_t code)
{
    const int error = code == 0xFFFFFFFFu ? errno : static_cast<int>(code);
    return std::strerror(error);
}

std::uint32_t CurrentThreadId()
{
    return static_cast<std::uint32_t>(syscall(SYS_gettid));
}

TStdStr LocalTimeStamp()
{
    timeval now = {};
    gettimeofday(&now, nullptr);
    std::tm parts = {};
    const time_t seconds = now.tv_sec;
    localtime_r(&seconds, &parts);
    char buffer[64];
    // tm_mon counts from 0 and tm_year from 1900; tv_usec / 1000 gives milliseconds, so 123456
    // microseconds print as "123".
    std::snprintf(buffer, sizeof(buffer), "%02d/%02d/%04d %02d:%02d:%02d.%03d", parts.tm_mon + 1, parts.tm_mday,
                  parts.tm_year + 1900, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<int>(now.tv_usec / 1000));
    return buffer;
}

}  // namespace platform
}  // namespace tw
