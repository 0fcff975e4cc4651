#include "framework/win/Firewall.h"

#include <windows.h>

#include <utility>

namespace tw {
namespace {

ExceptionReporter& Reporter()
{
    static ExceptionReporter reporter;
    return reporter;
}

}  // namespace

void SetExceptionReporter(ExceptionReporter reporter)
{
    Reporter() = std::move(reporter);
}

void ReportCaughtException(const char* where, const char* what)
{
    try {
        if (Reporter()) {
            Reporter()(where, what);
            return;
        }
        std::string line = std::string(where) + ": " + what + "\n";
        OutputDebugStringA(line.c_str());
    } catch (...) {
        // The reporter itself failed; there is nowhere left to report to.
    }
}

}  // namespace tw
