// The two file-system questions the portable extraction code asks the platform: does
// something exist at a path, and which separator does the platform write.
#pragma once

#include "framework/core/StdStr.h"

namespace tw {

// True when a file, a folder or anything else exists at path.
bool PathExists(const TStdStr& path);
// True when path names an existing folder.
bool FolderExists(const TStdStr& path);
char NativePathSeparator();

}  // namespace tw
