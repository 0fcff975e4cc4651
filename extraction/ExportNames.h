// File names for exported groups: group names made safe for the file system, and a
// numbered name when one is taken, so an existing file is never overwritten silently.
// The command line's exports and the program's "Export All" name their files alike.
#pragma once

#include "framework/core/StdStr.h"
#include "icon_engine/PathParts.h"

#include <functional>

namespace tw {

// name with every character that a Windows or POSIX file name cannot hold replaced by "_",
// cut to at most 120 bytes of whole characters (of syntax's text), trailing dots and blanks
// dropped, a device name (CON, NUL, COM1, ...) prefixed with "_"; "icon" when nothing is left.
TStdStr SafeFileName(const TStdStr& name, const SPathSyntax& syntax = PlatformPathSyntax());

// True when Windows takes the file name (the last part of a path) for a device: CON, PRN,
// AUX, NUL, COM1-9 or LPT1-9, in any letter case and with any extension ("nul.ico").
bool IsDeviceName(const TStdStr& name);
// folder with a final separator (none added to an empty folder or one that has it).
TStdStr FolderPrefix(const TStdStr& folder);

// folder (with or without a final separator) joined with base + ".ico", or, when that
// exists (or taken says it is spoken for), the first free one of base + " (2).ico", ...
TStdStr FreeIcoPath(const TStdStr& folder, const TStdStr& base,
                    const std::function<bool(const TStdStr&)>& taken = {});

// The same for any extension (".cur", ".png"). replaceExisting: a file already on the disk
// does not count as taken, only what taken says (the files of the same run).
TStdStr FreeExportPath(const TStdStr& folder, const TStdStr& base, const TStdStr& extension,
                       const std::function<bool(const TStdStr&)>& taken = {}, bool replaceExisting = false);

}  // namespace tw
