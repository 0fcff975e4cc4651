// Turns an external tool's command, as the user typed it, into the full path of an
// existing file, searching the places a shell would search.
#pragma once

#include "framework/core/StdStr.h"

namespace tw {

// What the search needs to know about the system. The Windows answers come from the
// real folders, registry and environment; tests supply their own.
class ProgramPathEnvironment {
public:
    virtual ~ProgramPathEnvironment() = default;
    virtual TStdStr WindowsFolder() const = 0;
    virtual TStdStr SystemFolder() const = 0;
    virtual TStdStr ProgramFilesFolder() const = 0;  // empty when not registered
    virtual TStdStr ProgramFolder() const = 0;       // ends with "\"
    virtual TStdStr CurrentFolder() const = 0;
    // The shell's registration of an application: the friendly name and the open command
    // text; false when the application is not registered.
    virtual bool RegisteredApplication(const TStdStr& command, TStdStr& friendlyName, TStdStr& openCommand) const = 0;
    // The open command with environment variables expanded.
    virtual TStdStr ExpandEnvironment(const TStdStr& text) const = 0;
    virtual TStdStr PathVariable() const = 0;  // the value of PATH
    // Lower case in the active code page; the default folds ASCII letters only.
    virtual TStdStr ToLower(const TStdStr& text) const;
    virtual bool FileExists(const TStdStr& path) const = 0;
};

// The running system's answers.
const ProgramPathEnvironment& SystemProgramPathEnvironment();

// False for an empty path; true when the path names an existing file or folder, or is a
// pattern that matches something.
bool FileExists(const TStdStr& path);

// "$WINDIR", "$SYSDIR" and "$PROGRAMFILES" replaced, in that order, every occurrence.
TStdStr ReplaceFolderPlaceholders(const TStdStr& text, const ProgramPathEnvironment& env);
TStdStr ReplaceFolderPlaceholders(const TStdStr& text);

// The full path of an existing file, or empty. friendlyName is cleared first and set only
// when the shell's application registration was consulted.
TStdStr ResolveProgramPath(const TStdStr& command, TStdStr& friendlyName, const ProgramPathEnvironment& env);
TStdStr ResolveProgramPath(const TStdStr& command, TStdStr& friendlyName);

}  // namespace tw
