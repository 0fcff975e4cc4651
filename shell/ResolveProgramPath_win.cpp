/*
 * Supplies the Windows answers to the program-path search. Folders come from system calls, the
 * Program Files folder and application registrations from the machine's registry, and PATH and
 * expansion from the process environment. A failed or truncated call gives empty text, so the
 * search passes over that place. One shared instance is handed out by
 * SystemProgramPathEnvironment.
 */
#include "shell/ResolveProgramPath.h"

#include "framework/win/Handles.h"
#include "shell/ProgramLocation.h"

#include <windows.h>

namespace tw {
namespace {
// Win32 folder calls return the copied length on success and the needed size when the buffer is
// too small, so a length of capacity or more means a cut-off result and gives empty.
TStdStr FromBuffer(const char* buffer, UINT length, UINT capacity)
{
    return length > 0 && length < capacity ? TStdStr(buffer, length) : TStdStr();
}

// The default or named value of an open key as text; empty when missing.
TStdStr ReadText(HKEY key, const char* name)
{
    // The first query only reports the value's size in bytes; a missing value or a zero size gives
    // empty before any buffer is made.
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS || size == 0)
        return TStdStr();
    TStdStr text(size, '\0');
    if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&text[0]), &size) != ERROR_SUCCESS)
        return TStdStr();
    text.resize(std::min<std::size_t>(size, text.size()));
    // Registry strings may or may not carry their terminating NUL, so the text is cut at the first
    // NUL found.
    return text.substr(0, text.find('\0'));
}

class Win32Environment : public ProgramPathEnvironment {
public:
    TStdStr WindowsFolder() const override
    {
        char buffer[MAX_PATH];
        return FromBuffer(buffer, GetWindowsDirectoryA(buffer, MAX_PATH), MAX_PATH);
    }
    TStdStr SystemFolder() const override
    {
        char buffer[MAX_PATH];
        return FromBuffer(buffer, GetSystemDirectoryA(buffer, MAX_PATH), MAX_PATH);
    }
    TStdStr ProgramFilesFolder() const override
    {
        CRegKey key;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0, KEY_READ,
                          key.Out()) != ERROR_SUCCESS)
            return TStdStr();
        return ReadText(key.Get(), "ProgramFilesDir");
    }
    TStdStr ProgramFolder() const override { return ProgramLocation::Instance().ProgramFolder(); }
    TStdStr CurrentFolder() const override
    {
        char buffer[MAX_PATH];
        return FromBuffer(buffer, GetCurrentDirectoryA(MAX_PATH, buffer), MAX_PATH);
    }
    // Read access is all the lookup needs; asking for more fails for users who may not
    // write the machine's class registrations, and the step would then never find anything.
    bool RegisteredApplication(const TStdStr& command, TStdStr& friendlyName, TStdStr& openCommand) const override
    {
        CRegKey shell;
        // The key is "applications\<command>\shell" under the classes root, so command is the bare
        // program name as registered, e.g. "tool.exe".
        const TStdStr path = "applications\\" + command + "\\shell";
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, shell.Out()) != ERROR_SUCCESS)
            return false;
        friendlyName = ReadText(shell.Get(), "FriendlyCache");
        CRegKey open;
        // A registration without an open command still counts as found; openCommand is then left
        // as the caller passed it.
        if (RegOpenKeyExA(shell.Get(), "open\\command", 0, KEY_READ, open.Out()) == ERROR_SUCCESS)
            openCommand = ReadText(open.Get(), nullptr);
        return true;
    }
    TStdStr ExpandEnvironment(const TStdStr& text) const override
    {
        char buffer[MAX_PATH];
        const DWORD n = ExpandEnvironmentStringsA(text.c_str(), buffer, MAX_PATH);
        // The count includes the terminating NUL, so a result that fills the buffer exactly is
        // still whole; a larger count means it did not fit and gives empty, as does 0 for failure.
        return n > 0 && n <= MAX_PATH ? TStdStr(buffer) : TStdStr();
    }
    TStdStr PathVariable() const override
    {
        // Asked with no buffer, the call returns the size needed including the NUL.
        const DWORD size = GetEnvironmentVariableA("PATH", nullptr, 0);
        if (size == 0)
            return TStdStr();
        TStdStr text(size, '\0');
        const DWORD n = GetEnvironmentVariableA("PATH", &text[0], size);
        // The second call returns the length without the NUL when it fits; anything else, such as
        // PATH growing between the calls, gives empty.
        text.resize(n < size ? n : 0);
        return text;
    }
    TStdStr ToLower(const TStdStr& text) const override
    {
        TStdStr lower = text;
        if (!lower.empty())
            CharLowerBuffA(&lower[0], static_cast<DWORD>(lower.size()));
        return lower;
    }
    bool FileExists(const TStdStr& path) const override
    {
        if (path.empty())
            return false;
        WIN32_FIND_DATAA data;
        // FindFirstFileA succeeds for a wildcard pattern that matches, so a pattern counts as
        // existing.
        CFindHandle found(FindFirstFileA(path.c_str(), &data));
        return static_cast<bool>(found);
    }
};
}  // namespace

const ProgramPathEnvironment& SystemProgramPathEnvironment()
{
    // Built once on first call and shared for the program's lifetime.
    static const Win32Environment environment;
    return environment;
}

}  // namespace tw
