// The three commands of tarnwick-cli; each returns the program's exit code.
#pragma once

#include <ostream>

#include "cli/CommandLine.h"

namespace tw {

int RunList(const SCliOptions& options, std::ostream& out, std::ostream& err);
int RunExport(const SCliOptions& options, std::ostream& out, std::ostream& err);
int RunScan(const SCliOptions& options, std::ostream& out, std::ostream& err, bool showProgress);

}  // namespace tw
