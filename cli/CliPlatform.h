// The few file-system and console services tarnwick-cli needs beyond the icon engine,
// with one implementation per platform (ANSI calls on Windows).
#pragma once

#include "framework/core/StdStr.h"

namespace tw {

enum class EPathKind { kMissing, kFile, kFolder, kOther };

EPathKind GetPathKind(const TStdStr& path);

// Creates the folder (its parent must exist); true when it exists afterwards.
bool MakeFolder(const TStdStr& path);

// True when the file can be opened for reading; otherwise reason says why.
bool CanReadFile(const TStdStr& path, TStdStr& reason);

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
