// The few services the portable engine needs from the platform: text conversion of names
// stored in files and replacing a file in one step. Platform_posix.cpp and Platform_win.cpp
// implement them; the build picks one.
#pragma once

#include "framework/core/StdStr.h"

#include <cstdio>
#include <string>
#include <vector>

namespace tw {

// UTF-16 names from PE files in the narrow text of the program (UTF-8 natively, the active
// code page on Windows).
TStdStr NarrowFromUtf16(const std::u16string& text);

// Flushes the stream and asks the system to put the file's bytes on the disk before it returns.
bool FlushToDisk(std::FILE* file);

// True when anything is at path, and when the system cannot tell: a name that exists but
// cannot be read, or whose folder cannot be searched, is not free.
bool NameInUse(const TStdStr& path);

// Moves from over to, replacing an existing file; the move itself reaches the disk before it
// returns, so after a power cut the name holds the old file or the new one.
bool MoveFileOver(const TStdStr& from, const TStdStr& to);

// The same in parts, for many files at once: the bytes of closed files on the disk with one
// request where the system has one; a move whose folder entry may still be in memory; and
// the folder's entries on the disk.
bool FlushFilesToDisk(const std::vector<TStdStr>& paths);
bool RenameOver(const TStdStr& from, const TStdStr& to);
void FlushFolder(const TStdStr& folder);

}  // namespace tw
