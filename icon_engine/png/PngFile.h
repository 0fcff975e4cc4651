// Icon images as PNG files: a PNG frame as it is stored, a bitmap image as RGBA with its
// transparency (IconPixels.h). Deflate and CRC come from zlib.
#pragma once

#include "framework/core/StdStr.h"
#include "icon_engine/IconImage.h"
#include "icon_engine/png/IconPixels.h"

#include <cstdint>
#include <vector>

namespace tw {

// An 8-bit RGBA PNG of the pixels.
std::vector<std::uint8_t> EncodePng(const SRgbaImage& pixels);

// The PNG file for one image: a PNG frame byte for byte, a bitmap image encoded. False,
// with the reason when given, for an image that cannot be decoded; out is then empty.
bool BuildPngFile(const CIconImage& image, std::vector<std::uint8_t>& out, TStdStr* reason = nullptr);

// Writes the image's PNG file to path, replacing a file there only once the new one is
// complete (as WriteIcoFile does). False, with the reason, when nothing was written.
bool WritePngFile(const CIconImage& image, const TStdStr& path, TStdStr* reason = nullptr);

// "<label>-<w>x<h>": the name a saved image is proposed and exported under.
TStdStr PngImageBaseName(const TStdStr& label, const CIconImage& image);

}  // namespace tw
