// Reads back the pixels of an 8-bit RGBA PNG file, as the PNG writer and icoutils' icotool
// write them, so that tests can compare what two writers drew.
#pragma once

#include <cstdint>
#include <vector>

namespace twtest {

struct RgbaPixels {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top-down
    bool operator==(const RgbaPixels& o) const { return width == o.width && height == o.height && rgba == o.rgba; }
};

// False for anything but a non-interlaced 8-bit RGBA PNG with intact chunks.
bool DecodeRgbaPng(const std::vector<std::uint8_t>& file, RgbaPixels& out);

}  // namespace twtest
