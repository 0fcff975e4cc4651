/*
 * Builds a private sandbox folder for crash tests, with helpers to fill, read and run things in
 * it. Each sandbox gets a uniquely named folder under the temporary folder, made empty on
 * construction and deleted recursively on destruction. Copy and MakeFolder place programs and
 * subfolders inside it, and ReadText and Lines turn files into lines to check. RunCrashing sets
 * the crash hook and the temporary-folder variables through scoped guards, so the child inherits
 * them and this process gets its old values back once the child has ended or timed out.
 */
#include "tests/shell/crash/CrashSandbox.h"

#include <windows.h>

#include <fstream>
#include <sstream>

#include "tests/support/WinProcess.h"

namespace twtest {
namespace {

// The folder must end with a backslash, since names are appended to it directly. Subfolders are
// emptied depth first because RemoveDirectoryA only removes an empty folder; failures are ignored,
// so anything still locked stays behind.
void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((folder + "*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = entry.cFileName;
            if (name == "." || name == "..")
                continue;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(folder + name + "\\");
            else
                DeleteFileA((folder + name).c_str());
        } while (FindNextFileA(find, &entry));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

// Sets an environment variable for the children started while it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name)
    {
        char old[MAX_PATH];
        DWORD length = GetEnvironmentVariableA(name, old, sizeof(old));
        // A length of 0 means the variable is unset or empty, and a length not below the buffer
        // size means the value did not fit. Either way it counts as absent and is deleted on
        // destruction.
        had_ = length > 0 && length < sizeof(old);
        if (had_)
            old_ = old;
        // An empty value leaves the variable as inherited. This is how RunCrashing's default temp
        // keeps TMP and TEMP, and how an empty hook leaves TARNWICK_CRASH_TEST untouched.
        if (!value.empty())
            SetEnvironmentVariableA(name, value.c_str());
    }
    // Puts back the saved value, or removes the variable (nullptr) when there was none.
    ~ScopedVariable() { SetEnvironmentVariableA(name_, had_ ? old_.c_str() : nullptr); }

private:
    // Only the pointer is kept, so the name must outlive the guard; the callers here pass string
    // literals.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

}  // namespace

CrashSandbox::CrashSandbox()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps parallel test processes apart, and the counter keeps apart sandboxes
    // made within one process.
    static int counter = 0;
    // A blank in the name, as in "Program Files".
    folder_ = std::string(temp) + "tw crash" + std::to_string(GetCurrentProcessId()) + "_" +
              std::to_string(++counter) + "\\";
    // Clears anything left under the same name by an earlier run that did not clean up, so each
    // test starts from an empty folder.
    RemoveTree(folder_);
    CreateDirectoryA(folder_.c_str(), nullptr);
}

CrashSandbox::~CrashSandbox() { RemoveTree(folder_); }

bool CrashSandbox::Copy(const std::string& from, const std::string& to) const
{
    // FALSE for bFailIfExists lets the copy overwrite a file already there.
    return CopyFileA((BinDir() + from).c_str(), (folder_ + to).c_str(), FALSE) != FALSE;
}

std::string CrashSandbox::MakeFolder(const std::string& name) const
{
    std::string folder = folder_ + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + "\\";
}

std::string CrashSandbox::ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> CrashSandbox::Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Dropping a trailing CR makes CRLF and LF text give the same lines. Blank lines in the
        // middle are kept, but a final newline adds no empty last line, so "a\r\n\r\n" gives "a"
        // and "".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

unsigned long RunCrashing(const std::string& program, const std::string& hook, const std::string& temp)
{
    ScopedVariable crash("TARNWICK_CRASH_TEST", hook);
    ScopedVariable tmp("TMP", temp);
    ScopedVariable tempVariable("TEMP", temp);
    ChildProcess child;
    if (!child.StartProgram(program))
        return 0xDEAD;
    return child.Wait(60000);
}

}  // namespace twtest
