// The text of a folder field as the folder scan takes it: blanks at both ends removed, and a
// pasted path's surrounding double quotes dropped (copying a path in the file manager of
// Windows puts them there).
#pragma once

#include "framework/core/StdStr.h"

namespace tw {

// text without spaces, tabs, carriage returns and line feeds at either end.
TStdStr TrimBlanks(const TStdStr& text);

// The trimmed text; when it is enclosed in a pair of double quotes, what lies between them,
// trimmed again.
TStdStr FolderFieldText(const TStdStr& text);

}  // namespace tw
