/*
 * Splits a full path by peeling off, in turn, a leading drive, the directory up to the last
 * separator and the extension from the last dot; C:\Apps\app.exe gives C:, \Apps\, app and .exe.
 */
#include "shell/ProgramLocation.h"

#include "shell/ShellPlatform.h"

namespace tw {

ProgramLocation& ProgramLocation::Instance()
{
    static ProgramLocation instance(platform::CurrentProgramPath());
    return instance;
}

ProgramLocation::ProgramLocation(const TStdStr& fullPath) : fullPath_(fullPath)
{
    TStdStr rest = fullPath;
    if (rest.size() >= 2 && rest[1] == ':') {
        drive_ = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    const auto slash = rest.find_last_of("\\/");
    if (slash != TStdStr::npos) {
        directory_ = rest.substr(0, slash + 1);
        rest.erase(0, slash + 1);
    }
    const auto dot = rest.rfind('.');
    if (dot != TStdStr::npos) {
        extension_ = rest.substr(dot);
        rest.erase(dot);
    }
    name_ = rest;
}

}  // namespace tw
