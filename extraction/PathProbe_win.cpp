/*
 * Answers the portable path questions from the file attributes Windows reports, with the backslash
 * separator.
 */
#include "extraction/PathProbe.h"

#include <windows.h>

namespace tw {

bool PathExists(const TStdStr& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool FolderExists(const TStdStr& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // A path whose attributes cannot be read is neither found nor a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

char NativePathSeparator()
{
    return '\\';
}

}  // namespace tw
