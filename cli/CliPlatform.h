// The few file-system and console services tarnwick-cli needs beyond the icon engine,
// with one implementation per platform (ANSI calls on Windows).
#pragma once

#include "framework/core/StdStr.h"

namespace tw {

enum class EPathKind { kMissing, kFile, kFolder, kOther };

EPathKind GetPathKind(const TStdStr& path);

// Creates the folder (its parent must exist); true when it exists afterwards. A device name
// is no folder in the Windows build.
bool MakeFolder(const TStdStr& path);

// True when path is a regular file that can be opened for reading; otherwise reason says why.
// A named pipe or a device is refused before it is opened: opening one can block for good.
bool CanReadFile(const TStdStr& path, TStdStr& reason);

// Where an export to path writes: path itself, or the file a symbolic link there leads to (the
// link is followed, its file replaced). False, with reason, when what is there is not a
// regular file (a folder, a device, a pipe, a link to one of them or to nothing), or when the
// Windows build would take the name for a device (NUL, CON, COM1, ...): nothing is written.
bool ResolveOutputFile(const TStdStr& path, TStdStr& target, TStdStr& reason);

// True when the folder's entries can be listed; otherwise reason says why (no access, a
// path longer than the system allows).
bool CanListFolder(const TStdStr& folder, TStdStr& reason);

// The platform's preferred path separator.
char PathSeparator();

// True when standard error is an interactive terminal (a console window on Windows),
// where a progress line makes sense.
bool StderrIsTerminal();

// Makes the icon engine read modules the platform's way: through the Win32 loader on
// Windows, with the file-based PE reader elsewhere.
void UsePlatformResourceLoader();

// Program text as UTF-8 for JSON: the active code page on Windows, already UTF-8 elsewhere.
TStdStr ToUtf8(const TStdStr& text);

}  // namespace tw
