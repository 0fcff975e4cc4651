/*
 * Turns a command into an existing file path, trying the command itself and fixed folders, then
 * the registered application's open command, then each PATH entry; the first that exists wins, and
 * an empty string means none. Every lookup goes through a ProgramPathEnvironment; the overloads
 * without one use SystemProgramPathEnvironment.
 */
#include "shell/ResolveProgramPath.h"

#include "shell/TextCase.h"

#include <algorithm>

namespace tw {
namespace {
void ReplaceAll(TStdStr& text, const TStdStr& placeholder, const TStdStr& replacement)
{
    // Scanning on behind each replacement: a folder that itself contains the placeholder
    // cannot make the loop run forever.
    for (auto at = text.find(placeholder); at != TStdStr::npos; at = text.find(placeholder, at + replacement.size())) {
        text.replace(at, placeholder.size(), replacement);
    }
}
}  // namespace

TStdStr ProgramPathEnvironment::ToLower(const TStdStr& text) const
{
    TStdStr lower = text;
    // Each byte goes to FoldAsciiCase as unsigned, so bytes above 127 are not passed as negative
    // values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(FoldAsciiCase(static_cast<unsigned char>(c))); });
    return lower;
}

bool FileExists(const TStdStr& path)
{
    return SystemProgramPathEnvironment().FileExists(path);
}

TStdStr ReplaceFolderPlaceholders(const TStdStr& text, const ProgramPathEnvironment& env)
{
    TStdStr result = text;
    // Text without a dollar sign is returned as is, skipping the three scans.
    if (result.find('$') == TStdStr::npos)
        return result;
    ReplaceAll(result, "$WINDIR", env.WindowsFolder());
    ReplaceAll(result, "$SYSDIR", env.SystemFolder());
    ReplaceAll(result, "$PROGRAMFILES", env.ProgramFilesFolder());
    return result;
}

TStdStr ReplaceFolderPlaceholders(const TStdStr& text)
{
    return ReplaceFolderPlaceholders(text, SystemProgramPathEnvironment());
}

TStdStr ResolveProgramPath(const TStdStr& command, TStdStr& friendlyName, const ProgramPathEnvironment& env)
{
    friendlyName.clear();
    // An empty command would otherwise "find" the folders the steps below put in front.
    if (command.empty())
        return TStdStr();

    // Tried in this order; the program folder is joined without a separator, unlike the three
    // after it.
    const TStdStr candidates[] = {
        command,
        ReplaceFolderPlaceholders(command, env),
        env.ProgramFolder() + command,
        env.CurrentFolder() + "\\" + command,
        env.SystemFolder() + "\\" + command,
        env.WindowsFolder() + "\\" + command,
    };
    for (const TStdStr& candidate : candidates) {
        if (env.FileExists(candidate))
            return candidate;
    }

    TStdStr friendly;
    TStdStr openCommand;
    if (env.RegisteredApplication(command, friendly, openCommand)) {
        friendlyName = friendly;
        // The command is quoted before expansion, so "C:\App\app.exe" %1 becomes ""c:\app\app.exe"
        // %1"; cutting after the first .exe and dropping the quotes leaves c:\app\app.exe, which
        // is returned lower-cased.
        const TStdStr text = env.ToLower(env.ExpandEnvironment("\"" + openCommand + "\""));
        const auto exe = text.find(".exe");
        if (exe != TStdStr::npos) {
            TStdStr path = text.substr(0, exe + 4);
            path.erase(std::remove(path.begin(), path.end(), '"'), path.end());
            // With no friendly name registered, the path found stands in, even when the file does
            // not exist.
            if (friendlyName.empty())
                friendlyName = path;
            if (env.FileExists(path))
                return path;
        }
    }

    const TStdStr searchPath = env.PathVariable();
    std::size_t start = 0;
    // An empty PATH and empty entries between semicolons are skipped; the loop ends once start
    // passes the last entry.
    while (start <= searchPath.size()) {
        auto end = searchPath.find(';', start);
        if (end == TStdStr::npos)
            end = searchPath.size();
        if (end > start) {
            const TStdStr candidate = searchPath.substr(start, end - start) + "\\" + command;
            if (env.FileExists(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return TStdStr();
}

TStdStr ResolveProgramPath(const TStdStr& command, TStdStr& friendlyName)
{
    return ResolveProgramPath(command, friendlyName, SystemProgramPathEnvironment());
}

}  // namespace tw
