// Platform icons made from image bytes. Icons made here live for one call: whoever receives
// one destroys it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <vector>

#include "framework/win/Handles.h"
#include "icon_engine/IconImage.h"

namespace tw {

// An icon of the image's own size; null when the platform cannot make one (a 16-bit image
// it refuses gets no second chance at the default size).
CIconHandle MakeIcon(const CIconImage& image);

// The icon of the image ChooseDisplayImage picks; null for a group without such an image.
CIconHandle MakeDisplayIcon(const CIconGroup& group);

// The image drawn at its true size into a bottom-up 32-bit device-independent bitmap with
// straight alpha: header followed by the pixels. Empty when no icon can be made of it.
std::vector<std::uint8_t> RenderImageAsDib(const CIconImage& image);

}  // namespace tw
