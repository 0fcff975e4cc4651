// The few operating-system services the portable shell code needs, each implemented once
// per platform (ShellPlatform_win.cpp, ShellPlatform_posix.cpp).
#pragma once

#include "framework/core/StdStr.h"

#include <cstdint>

namespace tw {
namespace platform {

// Full path of the running program; empty when it cannot be found.
TStdStr CurrentProgramPath();

// The path made absolute against this process's current folder; an empty path, or one
// that cannot be resolved, comes back unchanged.
TStdStr AbsolutePath(const TStdStr& path);

// The user's folder for temporary files, with a trailing separator; empty when unknown.
TStdStr TemporaryFolder();

// Text for the debugger (OutputDebugStringA on Windows).
void DebugOutput(const char* text);

// The system's text for an error code, without a trailing line break; 0xFFFFFFFF stands
// for the calling thread's last error.
TStdStr SystemErrorText(std::uint32_t code);

std::uint32_t CurrentThreadId();

// Local time as "mm/dd/yyyy hh:mm:ss.mmm".
TStdStr LocalTimeStamp();

}  // namespace platform
}  // namespace tw
