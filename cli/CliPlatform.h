// The few file-system and console services tarnwick-cli needs beyond the icon engine,
// with one implementation per platform (ANSI calls on Windows).
#pragma once

#include "framework/core/StdStr.h"

namespace tw {

enum class EPathKind { kMissing, kFile, kFolder, kOther };

EPathKind GetPathKind(const TStdStr& path);

// Creates the folder (its parent must exist); true when it exists afterwards.
bool MakeFolder(const TStdStr& path);

// True when path is a regular file that can be opened for reading; otherwise reason says why.
// A named pipe or a device is refused before it is opened: opening one can block for good.
bool CanReadFile(const TStdStr& path, TStdStr& reason);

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
