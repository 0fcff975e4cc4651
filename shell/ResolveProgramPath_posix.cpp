// Without Windows folders or a shell registry the search comes down to the program's
// folder, the current folder and PATH; "\" in candidates is taken as a separator.
#include "shell/ResolveProgramPath.h"

#include "shell/ProgramLocation.h"

#include <algorithm>
#include <cstdlib>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {
namespace {
class PosixEnvironment : public ProgramPathEnvironment {
public:
    TStdStr WindowsFolder() const override { return TStdStr(); }
    TStdStr SystemFolder() const override { return TStdStr(); }
    TStdStr ProgramFilesFolder() const override { return TStdStr(); }
    TStdStr ProgramFolder() const override { return ProgramLocation::Instance().ProgramFolder(); }
    TStdStr CurrentFolder() const override
    {
        char buffer[4096];
        // getcwd fails when the folder's path is longer than the buffer or the folder is gone; the
        // answer is then empty.
        return getcwd(buffer, sizeof(buffer)) ? TStdStr(buffer) : TStdStr();
    }
    bool RegisteredApplication(const TStdStr&, TStdStr&, TStdStr&) const override { return false; }
    TStdStr ExpandEnvironment(const TStdStr& text) const override { return text; }
    TStdStr PathVariable() const override
    {
        const char* path = std::getenv("PATH");
        TStdStr text = path ? path : "";
        // The search splits PATH on ";" as on Windows, so "/usr/bin:/bin" becomes "/usr/bin;/bin".
        std::replace(text.begin(), text.end(), ':', ';');
        return text;
    }
    bool FileExists(const TStdStr& path) const override
    {
        if (path.empty())
            return false;
        TStdStr unix = path;
        // Candidates may carry Windows separators: "bin\tool" is looked up as "bin/tool".
        std::replace(unix.begin(), unix.end(), '\\', '/');
        struct stat info;
        if (stat(unix.c_str(), &info) == 0)
            return true;
        glob_t matches = {};
        // Only when stat fails is the path tried as a glob pattern; GLOB_NOSORT because only
        // whether anything matched is used.
        const bool found = glob(unix.c_str(), GLOB_NOSORT, nullptr, &matches) == 0 && matches.gl_pathc > 0;
        globfree(&matches);
        return found;
    }
};
}  // namespace

const ProgramPathEnvironment& SystemProgramPathEnvironment()
{
    // Built once on first call and shared for the program's lifetime.
    static const PosixEnvironment environment;
    return environment;
}

}  // namespace tw
