/*
 * Holds the tool records and their list file. ToolFolders gives the folders in search order,
 * LoadTools reads the first usable list through IniFile and ReadTools, and FormatTools,
 * StorableTitle and SaveTools write it back through a temporary file. ExternalToolList maps
 * command identifiers to the first 50 tools, and DisplayName, CommandText and PrepareLaunch
 * resolve a tool's trimmed command through ResolveProgramPath before it is shown or started.
 */
#include "custom/tools/ExternalTools.h"

#include "custom/ini/IniFile.h"
#include "custom/ini/IniFileSystem.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

namespace tw {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Drops CR and LF outright rather than turning them into blanks, so "a\r\nb" becomes "ab";
// FormatTools uses it to keep every field on one line.
TStdStr OneLine(const TStdStr& text)
{
    TStdStr line;
    line.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n')
            line += c;
    }
    return line;
}

std::uintmax_t FileSize(const TStdStr& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream opens at its end, so tellg is the size; a file that will not open counts as 0.
    return in ? static_cast<std::uintmax_t>(in.tellg()) : 0;
}

void ReplaceEvery(TStdStr& text, const TStdStr& placeholder, const TStdStr& replacement)
{
    // The search resumes after the inserted text, so a replacement that itself holds the
    // placeholder is not expanded again.
    for (auto at = text.find(placeholder); at != TStdStr::npos; at = text.find(placeholder, at + replacement.size()))
        text.replace(at, placeholder.size(), replacement);
}

}  // namespace

bool SameEditedFields(const ExternalTool& a, const ExternalTool& b)
{
    return a.title == b.title && a.command == b.command && a.arguments == b.arguments && a.path == b.path;
}

ToolFolders ToolFolders::Make(const TStdStr& programConfig, const TStdStr& language, const TStdStr& user,
                              bool programWritable)
{
    ToolFolders folders;
    folders.user = user;
    folders.program = programConfig;
    // Language "de" with programConfig "C:\T\config\" gives "C:\T\config\de\"; an empty language
    // leaves this folder empty, so ListOrder and PictureOrder skip it.
    if (!language.empty())
        folders.language = programConfig + language + "\\";
    folders.defaults = programConfig + "defaults\\";
    folders.programWritable = programWritable;
    return folders;
}

std::vector<TStdStr> ToolFolders::ListOrder() const
{
    std::vector<TStdStr> order;
    // A list saved per user is the user's latest word while the program folder is closed.
    if (!programWritable && !user.empty())
        order.push_back(user);
    // With a read-only program folder and a user folder the order is user, program, language,
    // defaults; otherwise the user folder is not searched.
    for (const TStdStr* folder : {&program, &language, &defaults}) {
        if (!folder->empty())
            order.push_back(*folder);
    }
    return order;
}

std::vector<TStdStr> ToolFolders::PictureOrder() const
{
    std::vector<TStdStr> order;
    for (const TStdStr* folder : {&language, &defaults}) {
        if (!folder->empty())
            order.push_back(*folder);
    }
    return order;
}

std::vector<ExternalTool> ReadTools(IniFile& file)
{
    std::vector<ExternalTool> tools;
    // The four keys are asked for in this order, so values[0] to values[3] are command, arguments,
    // path and icon.
    for (IniFile::Section& section : file.ReadSections({"command", "arguments", "path", "icon"})) {
        ExternalTool tool;
        tool.title = std::move(section.name);
        tool.command = std::move(section.values[0]);
        tool.arguments = std::move(section.values[1]);
        tool.path = std::move(section.values[2]);
        tool.icon = std::move(section.values[3]);
        tools.push_back(std::move(tool));
    }
    return tools;
}

LoadedTools LoadTools(const ToolFolders& folders)
{
    LoadedTools loaded;
    for (const TStdStr& folder : folders.ListOrder()) {
        const TStdStr path = folder + tools::kListFile;
        IniFile file;
        // A list over kMaxListBytes is skipped like one that will not open, and the search goes on
        // to the next folder.
        if (!file.Open(path) || FileSize(path) > tools::kMaxListBytes) {
            // Passed over, but still where a save would go: the user's list is not lost to it.
            if (folder == folders.SaveFolder() && inifs::Exists(path))
                loaded.unread = path;
            continue;
        }
        loaded.path = path;
        loaded.tools = ReadTools(file);
        break;
    }
    return loaded;
}

TStdStr StorableTitle(const TStdStr& title, const TStdStr& fallback)
{
    TStdStr result;
    result.reserve(title.size());
    for (std::size_t pos = 0; pos < title.size(); ++pos) {
        const char c = title[pos];
        // Only when a trail byte exists; a lead byte at the very end falls through to the switch
        // and is copied as it is.
        if (inifs::IsLeadByte(static_cast<unsigned char>(c)) && pos + 1 < title.size()) {
            // A trail byte may look like a bracket; it is half of another character.
            result.append(title, pos, 2);
            ++pos;
            continue;
        }
        switch (c) {
        case '\r':
        case '\n':
        case '\v':
        case '\f':
            result += ' ';
            break;
        case ']':
            result += ')';
            break;
        case '=':
            result += '-';
            break;
        default:
            result += c;
        }
    }
    const std::size_t first = result.find_first_not_of(" \t");
    if (first == TStdStr::npos)
        return fallback;
    // Example: " [A]=b " becomes " [A)-b " in the loop, "[A)-b" after trimming blanks and tabs,
    // and "(A)-b" below; a title of only blanks gave fallback above.
    result = result.substr(first, result.find_last_not_of(" \t") - first + 1);
    // Read back it would do, but a title that opens with a bracket reads as a header to
    // whoever edits the file by hand.
    if (result[0] == '[')
        result[0] = '(';
    return result;
}

TStdStr FormatTools(const std::vector<ExternalTool>& list)
{
    TStdStr text;
    // Each field is one CR LF line; the header's title goes through StorableTitle with "-"
    // standing for an empty one.
    auto line = [&text](const TStdStr& content) { text += OneLine(content) + "\r\n"; };
    for (const ExternalTool& tool : list) {
        line("[" + StorableTitle(tool.title, "-") + "]");
        line("command=" + tool.command);
        line("arguments=" + tool.arguments);
        line("path=" + tool.path);
        if (!tool.icon.empty())
            line("icon=" + tool.icon);
    }
    return text;
}

bool SaveTools(const TStdStr& path, const std::vector<ExternalTool>& list)
{
    TStdStr tempPath;
    std::FILE* file = inifs::CreateTempBeside(path, tempPath);
    if (!file)
        return false;
    const TStdStr text = FormatTools(list);
    // Each step runs even after an earlier failure, with the call before the &&, so fclose always
    // happens; written stays false once any step failed.
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written || !inifs::ReplaceWith(tempPath, path)) {
        inifs::Remove(tempPath);
        return false;
    }
    return true;
}

TStdStr ToolCommand(const ExternalTool& tool)
{
    std::size_t first = 0;
    std::size_t last = tool.command.size();
    // Only spaces and tabs are trimmed, from both ends: "  app.exe\t" gives "app.exe".
    while (first < last && IsBlank(tool.command[first]))
        ++first;
    while (last > first && IsBlank(tool.command[last - 1]))
        --last;
    return tool.command.substr(first, last - first);
}

bool ExternalToolList::DiffersFrom(const std::vector<ExternalTool>& edited) const
{
    // With 70 tools only the first 50 are compared with the dialog's records; icon and imageIndex
    // are left out by SameEditedFields.
    const std::size_t shown = std::min(tools_.size(), tools::kDialogCapacity);
    if (edited.size() != shown)
        return true;
    for (std::size_t i = 0; i < shown; ++i) {
        if (!SameEditedFields(edited[i], tools_[i]))
            return true;
    }
    return false;
}

void ExternalToolList::ReplaceAll(const std::vector<ExternalTool>& edited)
{
    std::vector<ExternalTool> result = edited;
    // With 70 tools and 48 edited records, the result is those 48 followed by the old tools 50 to
    // 69.
    for (std::size_t i = tools::kDialogCapacity; i < tools_.size(); ++i)
        result.push_back(tools_[i]);
    tools_ = std::move(result);
    modified_ = true;
}

int ExternalToolList::IndexOfCommand(unsigned id) const
{
    // Checked first so the unsigned subtraction below cannot wrap.
    if (id < tools::kFirstCommand)
        return -1;
    const std::size_t i = id - tools::kFirstCommand;
    // Identifier 33560 gives index 10, valid only while there are more than 10 tools; 33600 gives
    // 50, which is past kMaxRunnable.
    return i < tools::kMaxRunnable && i < tools_.size() ? static_cast<int>(i) : -1;
}

TStdStr ExternalToolList::DisplayName(std::size_t i, const ProgramPathEnvironment& env, TStdStr* path) const
{
    TStdStr friendly;
    const TStdStr resolved = ResolveProgramPath(ToolCommand(tools_[i]), friendly, env);
    if (path)
        *path = resolved;
    if (resolved.empty())
        return TStdStr();
    return tools_[i].title.empty() ? friendly : tools_[i].title;
}

TStdStr ExternalToolList::CommandText(unsigned id, const ProgramPathEnvironment& env) const
{
    const int i = IndexOfCommand(id);
    if (i < 0)
        return TStdStr();
    TStdStr path;
    const TStdStr name = DisplayName(static_cast<std::size_t>(i), env, &path);
    // Prompt and resolved path joined by a line feed.
    return name.empty() ? TStdStr() : name + "\n" + path;
}

std::optional<ToolLaunch> PrepareLaunch(const ExternalToolList& list, unsigned id, const TStdStr& selectedFile,
                                        const ProgramPathEnvironment& env)
{
    const int i = list.IndexOfCommand(id);
    if (i < 0)
        return std::nullopt;
    const ExternalTool& tool = list.At(static_cast<std::size_t>(i));
    TStdStr friendly;
    ToolLaunch launch;
    launch.program = ResolveProgramPath(ToolCommand(tool), friendly, env);
    if (launch.program.empty())
        return std::nullopt;
    launch.arguments = tool.arguments;
    // An empty selected file removes the placeholder rather than leaving empty quotes.
    ReplaceEvery(launch.arguments, tools::kFilePlaceholder, selectedFile.empty() ? TStdStr() : "\"" + selectedFile + "\"");
    launch.folder = ReplaceFolderPlaceholders(tool.path, env);
    return launch;
}

}  // namespace tw
