// What the explorer pane decides from paths alone: which files it lists, which folder it
// remembers as the start path, and where it opens when that folder has gone.
#pragma once

#include <functional>

#include "framework/core/StdStr.h"

namespace tw {

// True when the name's extension (from its last dot, any letter case) is one the icon
// engine reads: .dll .exe .cpl .drv .ocx .scr .icl .ico, and .mun, the resource files
// beside which current Windows keeps its system icons.
bool IsExtractableFileName(const TStdStr& name);

// The drive and directory part of a path: the text up to and including its last
// backslash ("D:\Tools\Icons" gives "D:\Tools\", "D:\" stays "D:\"); empty without one.
TStdStr StartFolderOf(const TStdStr& path);

// The folder itself when exists says so, else its nearest parent on the same drive that
// does ("D:\Tools\Gone\" falls back to "D:\Tools\", then "D:\"); empty when none does.
TStdStr NearestExistingFolder(const TStdStr& folder, const std::function<bool(const TStdStr&)>& exists);

}  // namespace tw
