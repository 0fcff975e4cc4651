// tarnwick-cli as a function: arguments in, text on two streams and an exit code out, so
// that tests can run every command in-process in both builds.
#pragma once

#include <ostream>
#include <vector>

#include "framework/core/StdStr.h"

namespace tw {

enum ECliExit { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

extern const char kCliVersionText[];

// args are the arguments after the program name. showProgress turns on the scan's progress
// line on err (the program passes whether stderr is a terminal).
int RunCli(const std::vector<TStdStr>& args, std::ostream& out, std::ostream& err, bool showProgress);

}  // namespace tw
