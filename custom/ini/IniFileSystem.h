// The file and code-page services IniFile needs, once per platform.
#pragma once

#include "framework/core/StdStr.h"

#include <cstdio>
#include <vector>

namespace tw {
namespace inifs {

// Opens an existing file for reading, denying writers; null on failure.
std::FILE* OpenShared(const TStdStr& path);
// Creates a new, uniquely named file in the folder of path, for writing; null on failure.
std::FILE* CreateTempBeside(const TStdStr& path, TStdStr& tempPath);
// Replaces target by source in one move.
bool ReplaceWith(const TStdStr& source, const TStdStr& target);
bool Remove(const TStdStr& path);
// Whether anything (a file, a folder) is at path, readable or not.
bool Exists(const TStdStr& path);
// Names of the files in folder (given with its trailing separator) whose names end with
// extension, ignoring case, in the order the listing gives them.
std::vector<TStdStr> ListFiles(const TStdStr& folder, const TStdStr& extension);

// True for the first byte of a double-byte character of the active code page.
bool IsLeadByte(unsigned char c);
// The byte's upper case in the active code page (for single-byte characters).
unsigned char UpperCase(unsigned char c);

}  // namespace inifs
}  // namespace tw
