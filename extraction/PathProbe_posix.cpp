/*
 * Answers the portable path questions with stat calls and the slash separator.
 */
#include "extraction/PathProbe.h"

#include <sys/stat.h>

namespace tw {

bool PathExists(const TStdStr& path)
{
    struct stat info;
    // lstat does not follow a symbolic link, so a dangling link still counts as existing.
    return lstat(path.c_str(), &info) == 0;
}

bool FolderExists(const TStdStr& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

char NativePathSeparator()
{
    return '/';
}

}  // namespace tw
