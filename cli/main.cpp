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
    std::cout.flush();
    return std::cout ? code : tw::kExitFailed;
}
