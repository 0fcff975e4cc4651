/*
 * Parses the arguments, then prints the usage or version text on out or hands the options to the
 * list, export or scan command and returns its exit code; a parse error prints its message and a
 * hint on err and returns kExitUsage.
 */
#include "cli/CliApp.h"

#include "cli/CliCommands.h"
#include "cli/CommandLine.h"

namespace tw {

const char kCliVersionText[] = "tarnwick-cli " TW_CLI_VERSION;

int RunCli(const std::vector<TStdStr>& args, std::ostream& out, std::ostream& err, bool showProgress)
{
    SCliOptions options;
    TStdStr error;
    if (!ParseCliArguments(args, options, error)) {
        err << "tarnwick-cli: " << error << "\nTry 'tarnwick-cli --help'.\n";
        return kExitUsage;
    }
    switch (options.command) {
    case ECliCommand::kHelp:
        out << kCliUsage;
        return kExitOk;
    case ECliCommand::kVersion:
        out << kCliVersionText << '\n';
        return kExitOk;
    case ECliCommand::kList:
        return RunList(options, out, err);
    case ECliCommand::kExport:
        return RunExport(options, out, err);
    case ECliCommand::kScan:
        return RunScan(options, out, err, showProgress);
    }
    return kExitUsage;
}

}  // namespace tw
