/*
 * Starts the program with CreateProcessA, giving it inheritable write handles to two files in a
 * temporary folder as stdout and stderr, waits for it, then reads both files back with carriage
 * returns dropped.
 */
#include "tests/cli/CliProcess.h"

#include <windows.h>

#include "tests/support/WinProcess.h"

namespace twtest {
namespace {

HANDLE CreateInheritable(const std::string& path)
{
    // The handle is made inheritable because CreateProcessA below passes TRUE for inheritance,
    // which lets the child write to it.
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

std::string WithoutCarriageReturns(const Bytes& bytes)
{
    std::string text;
    for (auto byte : bytes)
        if (byte != '\r')
            text += static_cast<char>(byte);
    return text;
}

}  // namespace

std::string CliProgramPath()
{
    return BinDir() + "tarnwick-cli.exe";
}

CliRun RunCliProgram(const std::vector<std::string>& args)
{
    CTempDir dir;
    const std::string outPath = dir.File("stdout"), errPath = dir.File("stderr");
    // Each argument goes in double quotes so one with spaces stays one argument.
    std::string commandLine = "\"" + CliProgramPath() + "\"";
    for (const std::string& arg : args)
        commandLine += " \"" + arg + "\"";

    HANDLE out = CreateInheritable(outPath), err = CreateInheritable(errPath);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process = {};
    // Stays -1 if the program cannot be started.
    DWORD code = DWORD(-1);
    // The command line is passed as a writable buffer rather than c_str().
    if (CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, 60000);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    // The parent's copies of the handles are closed before the files are read back.
    CloseHandle(out);
    CloseHandle(err);
    return {int(code), WithoutCarriageReturns(ReadBytesFromFile(outPath)),
            WithoutCarriageReturns(ReadBytesFromFile(errPath))};
}

}  // namespace twtest
