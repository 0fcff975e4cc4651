/*
 * Runs the program through the shell with each argument single-quoted, stdout and stderr
 * redirected to files in a temporary folder and stdin from /dev/null, then reads both files back.
 */
#include "tests/cli/CliProcess.h"

#include <sys/wait.h>

#include <cstdlib>

namespace twtest {
namespace {

// Each inner quote becomes '\'' (close, escaped quote, reopen), so it's gives 'it'\''s'.
std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string CliProgramPath()
{
    return TW_CLI_PROGRAM;
}

CliRun RunCliProgram(const std::vector<std::string>& args)
{
    CTempDir dir;
    const std::string out = dir.File("stdout"), err = dir.File("stderr");
    std::string command = ShellQuoted(CliProgramPath());
    for (const std::string& arg : args)
        command += " " + ShellQuoted(arg);
    command += " >" + ShellQuoted(out) + " 2>" + ShellQuoted(err) + " </dev/null";
    const int status = std::system(command.c_str());
    const Bytes outBytes = ReadBytesFromFile(out), errBytes = ReadBytesFromFile(err);
    // A run ended by a signal reports -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(outBytes.begin(), outBytes.end()),
            std::string(errBytes.begin(), errBytes.end())};
}

}  // namespace twtest
