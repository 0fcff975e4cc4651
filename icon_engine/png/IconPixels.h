// An icon image as the colours and transparency Windows draws: straight (not premultiplied)
// RGBA pixels, top row first. The PNG writer and the clipboard's bitmap with alpha start here.
#pragma once

#include "framework/core/StdStr.h"
#include "icon_engine/IconImage.h"

#include <cstdint>
#include <vector>

namespace tw {

// Images wider or taller than this are refused: no icon comes near it, and it bounds what
// decoding one may allocate (64 MB of pixels).
constexpr std::uint32_t kMaxPixelSide = 4096;

struct SRgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4 bytes, rows top-down
};

// Decodes a bitmap icon image: 32-bit images keep their alpha (one whose alpha is 0
// everywhere is drawn opaque by Windows, and so is taken with its mask as transparency);
// 1, 4, 8, 16 and 24 bits per pixel take their transparency from the mask. False, with the
// reason when given, for a PNG image or a damaged, unsupported or oversized bitmap.
bool DecodeBitmapImage(const CIconImage& image, SRgbaImage& out, TStdStr* reason = nullptr);

// The pixels as a device-independent bitmap with a version 5 header (124 bytes): 32 bits,
// bit fields with an alpha mask, sRGB, bottom-up rows of blue, green, red, alpha. The form
// clipboard readers that keep transparency take (CF_DIBV5).
std::vector<std::uint8_t> BuildAlphaDib(const SRgbaImage& pixels);

}  // namespace tw
