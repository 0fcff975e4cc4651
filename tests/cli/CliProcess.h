// Starts the built tarnwick-cli (tarnwick-cli.exe under Wine) as its own process and
// collects its exit code, standard output and standard error.
#pragma once

#include <string>
#include <vector>

#include "tests/cli/CliFixture.h"

namespace twtest {

// The program file beside the test (Windows) or the one the build made (native).
std::string CliProgramPath();

// Runs the program with args; output has carriage returns removed.
CliRun RunCliProgram(const std::vector<std::string>& args);

}  // namespace twtest
