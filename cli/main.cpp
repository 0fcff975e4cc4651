// Entry point of tarnwick-cli (a console program in both builds).
#include <iostream>

#include "cli/CliApp.h"
#include "cli/CliPlatform.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    tw::UsePlatformResourceLoader();
    const std::vector<TStdStr> args(argv + 1, argv + argc);
    const int code = tw::RunCli(args, std::cout, std::cerr, tw::StderrIsTerminal());
    if (!std::cout.flush()) {
        std::cerr << "tarnwick-cli: standard output: cannot be written\n";
        return tw::kExitFailed;
    }
    return code;
}
