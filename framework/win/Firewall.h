// The exception firewall of every window and dialog procedure: nothing may unwind through a
// Win32 callback, so each procedure runs its handlers inside Guarded() and reports what it
// caught to the installed reporter (the diagnostic log, once it is up).
#pragma once

#include <functional>
#include <string>

namespace tw {

// Receives "where: what" for each exception caught at a callback boundary.
using ExceptionReporter = std::function<void(const std::string& where, const std::string& what)>;

// Installs the reporter; an empty function restores the default (OutputDebugStringA).
void SetExceptionReporter(ExceptionReporter reporter);

// Reports an exception caught at a callback boundary.
void ReportCaughtException(const char* where, const char* what);

// Runs body; an exception is reported and fallback is returned instead.
template <typename Result, typename Body>
Result Guarded(const char* where, Result fallback, Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::exception& e) {
        ReportCaughtException(where, e.what());
    } catch (...) {
        ReportCaughtException(where, "unknown exception");
    }
    return fallback;
}

}  // namespace tw
