#include "cli/CliPlatform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {

EPathKind GetPathKind(const TStdStr& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return EPathKind::kMissing;
    if (S_ISDIR(info.st_mode))
        return EPathKind::kFolder;
    return S_ISREG(info.st_mode) ? EPathKind::kFile : EPathKind::kOther;
}

bool MakeFolder(const TStdStr& path)
{
    return mkdir(path.c_str(), 0777) == 0 || GetPathKind(path) == EPathKind::kFolder;
}

bool CanReadFile(const TStdStr& path, TStdStr& reason)
{
    // Non-blocking, and checked on the opened file itself: a FIFO never blocks the open, and
    // nothing can swap the file for one between the check and the open.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat info;
    const bool known = fstat(fd, &info) == 0;
    close(fd);
    if (known && S_ISDIR(info.st_mode))
        reason = "is a folder";
    else if (!known || !S_ISREG(info.st_mode))
        reason = "not a regular file";
    else
        return true;
    return false;
}

bool ResolveOutputFile(const TStdStr& path, TStdStr& target, TStdStr& reason)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) {
        target = path;  // a new file
        return true;
    }
    if (S_ISLNK(info.st_mode)) {
        // Writing beside the link and renaming would put a file in the link's place.
        char* resolved = realpath(path.c_str(), nullptr);
        const bool regular = resolved && stat(resolved, &info) == 0 && S_ISREG(info.st_mode);
        if (regular)
            target = resolved;
        std::free(resolved);
        if (regular)
            return true;
    } else if (S_ISREG(info.st_mode)) {
        target = path;
        return true;
    }
    reason = "not a regular file";
    return false;
}

bool CanListFolder(const TStdStr& folder, TStdStr& reason)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        reason = std::strerror(errno);
        return false;
    }
    closedir(dir);
    return true;
}

char PathSeparator()
{
    return '/';
}

bool StderrIsTerminal()
{
    return isatty(STDERR_FILENO) != 0;
}

void UsePlatformResourceLoader()
{
}

TStdStr ToUtf8(const TStdStr& text)
{
    return text;
}

}  // namespace tw
