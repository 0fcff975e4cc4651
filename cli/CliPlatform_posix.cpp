#include "cli/CliPlatform.h"

#include <cerrno>
#include <cstring>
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
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    close(fd);
    if (GetPathKind(path) == EPathKind::kFolder) {
        reason = "is a folder";
        return false;
    }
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
