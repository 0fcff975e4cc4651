// Bitmap files loaded by the system only once their headers are known to fit the file
// (framework/core/BitmapFile.h): skins, tool pictures and language flags come from files
// anyone may have written.
#pragma once

#include <windows.h>

#include "framework/core/StdStr.h"

namespace tw {

// LoadImageA of the file (LR_LOADFROMFILE added to flags), or null when the file is
// missing, larger than 16 MB or not a bitmap whose pixels it holds.
HBITMAP LoadBitmapFile(const TStdStr& path, int width, int height, UINT flags);

}  // namespace tw
