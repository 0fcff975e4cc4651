// The GDI side of a loaded skin: its bitmaps (checked, never trusted), the pattern brushes
// that tile its parts, and the caption font.
#pragma once

#include <windows.h>

#include <memory>

#include "custom/skins/FrameSkinManager_win.h"

namespace tw {

// A bitmap file as a DIB section, or null when it is missing, not a bitmap, or too large.
HBITMAP LoadSkinBitmap(const TStdStr& path);

// The description with its image, part brushes and font made ready for drawing.
std::unique_ptr<CLoadedSkin> PrepareSkin(WindowSkin skin, const TStdStr& skinFolder);

// The part's rectangle within the image, or an empty one when it lies outside.
RECT PartSource(const CLoadedSkin& loaded, SkinPart part);

} // namespace tw
