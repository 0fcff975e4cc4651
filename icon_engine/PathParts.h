// Splitting paths the way the icon engine names files; both '\\' and '/' separate folders.
#pragma once

#include "framework/core/StdStr.h"

namespace tw {

// "C:\\dir\\shell32.dll" -> "shell32.dll"
TStdStr FileNameOf(const TStdStr& path);
// The extension from the last dot of the file name, dot included: ".dll"; empty when none.
TStdStr ExtensionOf(const TStdStr& path);
// The file name without its extension: "shell32".
TStdStr FileTitleOf(const TStdStr& path);
// The folder part with its trailing separator: "C:\\dir\\"; empty for a bare name.
TStdStr FolderOf(const TStdStr& path);

}  // namespace tw
