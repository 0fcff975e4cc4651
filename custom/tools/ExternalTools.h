// The user's own programs hung on the Tools menu and the external tools bar: the records,
// where their list file lives, reading and writing it, and what starting one means. The
// windows (menu, bar, image list, dialog) are in ExternalToolsManager_win.h.
#pragma once

#include "framework/core/StdStr.h"
#include "shell/ResolveProgramPath.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace tw {

class IniFile;

struct ExternalTool {
    TStdStr title;      // menu text, and the section name in the list file
    TStdStr command;    // as typed: a path, a bare name, or a name with folder placeholders
    TStdStr arguments;  // passed on unchanged, except for "$FILE"
    TStdStr path;       // start folder, may hold folder placeholders
    TStdStr icon;       // bitmap file beside the list file; never edited in the dialog
    int imageIndex = -1;
};

// Title, command, arguments and path are equal (what the dialog edits).
bool SameEditedFields(const ExternalTool& a, const ExternalTool& b);

namespace tools {
constexpr unsigned kFirstCommand = 33550;
// Commands 33550 to 33599: only the first 50 tools can be started, and the dialog shows 50.
constexpr std::size_t kMaxRunnable = 50;
constexpr std::size_t kDialogCapacity = 50;
constexpr const char kListFile[] = "ExtTools.ini";
// A list file is read whole into memory, so only up to a size no hand-kept list reaches
// (10,000 tools with long arguments fit). A larger one is passed over and never written over.
constexpr std::size_t kMaxListBytes = 16 * 1024 * 1024;
// Replaced in a tool's arguments by the source file of the selected icon, quoted.
constexpr const char kFilePlaceholder[] = "$FILE";
}  // namespace tools

// The folders searched for the list file and the tools' bitmaps. Every folder ends with a
// separator; an empty one is skipped.
struct ToolFolders {
    TStdStr user;      // per-user folder, used while the program's own folder is read-only
    TStdStr program;   // program folder\config\           (list only)
    TStdStr language;  // program folder\config\<language>\ (list and bitmaps)
    TStdStr defaults;  // program folder\config\defaults\  (list and bitmaps)
    bool programWritable = true;

    // programConfig ends with a separator; language may be empty.
    static ToolFolders Make(const TStdStr& programConfig, const TStdStr& language, const TStdStr& user,
                            bool programWritable);
    std::vector<TStdStr> ListOrder() const;
    std::vector<TStdStr> PictureOrder() const;
    // Where a changed list is written.
    TStdStr SaveFolder() const { return programWritable || user.empty() ? program : user; }
};

// Every section of an open list file is one tool, in file order, with its own values
// (a title given twice is two tools); blank headers are none. Values are read whole.
std::vector<ExternalTool> ReadTools(IniFile& file);

struct LoadedTools {
    std::vector<ExternalTool> tools;
    TStdStr path;  // the file read; empty when none was
    // The list file in the save folder when it is there but could not be read whole (too
    // large, or refused): the user's list, which a save must not write over.
    TStdStr unread;
};
// The list from the first folder whose list file opens and is no larger than
// kMaxListBytes; empty when none does.
LoadedTools LoadTools(const ToolFolders& folders);
// The file text: per tool its header, command, arguments, path and (when set) icon, CR LF
// line ends, no blank lines. Line breaks inside a field are dropped: they would end it.
// Titles are written as StorableTitle makes them.
TStdStr FormatTools(const std::vector<ExternalTool>& tools);

// The title as the list file can hold it and give it back unchanged: line breaks become
// blanks, "]" and a leading "[" round brackets, "=" a hyphen (each would end or hide the
// header), blanks at either end go (the reader trims them), and an empty title becomes
// fallback.
TStdStr StorableTitle(const TStdStr& title, const TStdStr& fallback);
// Writes the list (an empty list as an empty file) through a temporary file in the same
// folder and one move over the old file; on failure the old file stays whole.
bool SaveTools(const TStdStr& path, const std::vector<ExternalTool>& tools);

// The command with blanks around it removed, as the user meant it.
TStdStr ToolCommand(const ExternalTool& tool);

// The ordered list with its change mark, and what the menu, the bar and the status bar
// need to know about a tool.
class ExternalToolList {
public:
    ExternalToolList() = default;
    explicit ExternalToolList(std::vector<ExternalTool> tools) : tools_(std::move(tools)) {}

    std::size_t Count() const { return tools_.size(); }
    const ExternalTool& At(std::size_t i) const { return tools_[i]; }
    ExternalTool& At(std::size_t i) { return tools_[i]; }
    const std::vector<ExternalTool>& Tools() const { return tools_; }

    // Whether the dialog's records differ from the tools it was given (the first 50).
    bool DiffersFrom(const std::vector<ExternalTool>& edited) const;
    // Takes the dialog's records; tools the dialog could not show stay after them.
    void ReplaceAll(const std::vector<ExternalTool>& edited);
    bool Modified() const { return modified_; }
    void ClearModified() { modified_ = false; }

    // The tool of a command identifier, or -1.
    int IndexOfCommand(unsigned id) const;
    // The title, or the shell's friendly name when the title is empty; empty when the
    // command resolves to nothing. path gets the resolved program.
    TStdStr DisplayName(std::size_t i, const ProgramPathEnvironment& env, TStdStr* path = nullptr) const;
    // Status-bar prompt, line feed, tooltip (the resolved path); empty for other commands.
    TStdStr CommandText(unsigned id, const ProgramPathEnvironment& env) const;

private:
    std::vector<ExternalTool> tools_;
    bool modified_ = false;
};

// What the shell is asked to open for a tool command.
struct ToolLaunch {
    TStdStr program;    // resolved full path
    TStdStr arguments;  // "$FILE" replaced
    TStdStr folder;     // folder placeholders replaced
};
// Nothing for identifiers that are not one of the first 50 tools, or whose command does not
// resolve. selectedFile is the selected icon's source file, or empty.
std::optional<ToolLaunch> PrepareLaunch(const ExternalToolList& list, unsigned id, const TStdStr& selectedFile,
                                        const ProgramPathEnvironment& env);

}  // namespace tw
