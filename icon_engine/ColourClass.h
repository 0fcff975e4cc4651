// Colour classes (the filters of single-file and folder extraction), image labels and the
// choice of the image that stands for a group.
#pragma once

#include "framework/core/StdStr.h"
#include "icon_engine/IconImage.h"

#include <cstdint>
#include <optional>

namespace tw {

using ColourClassMask = std::uint32_t;

constexpr ColourClassMask kClassWinXP = 0x01;  // 32 bits (colour count 1)
constexpr ColourClassMask kClass16M = 0x02;    // 24 bits
constexpr ColourClassMask kClass256 = 0x08;
constexpr ColourClassMask kClass16 = 0x10;
constexpr ColourClassMask kClass4 = 0x20;
constexpr ColourClassMask kClassMono = 0x40;
constexpr ColourClassMask kClassAll = 0xFFFFFFFF;

// The class of one image, 0 when its depth has none (16 bits) or it has no header.
ColourClassMask GetColourClass(const CIconImage& image);
// The classes of all images of a group.
ColourClassMask GetColourClasses(const CIconGroup& group);
// A group passes when it has an image of a class in mask; a group without any classified
// image passes no filter, not even kClassAll.
bool PassesColourFilter(const CIconGroup& group, ColourClassMask mask);

// "32x32 - 16", "48x48 - Win XP", "16x16 - Mono" (only "Mono" is translated).
TStdStr FormatImageLabel(const CIconImage& image);

// The image that represents the group in the icon view; none when no image has a header.
std::optional<std::uint32_t> ChooseDisplayImage(const CIconGroup& group);

}  // namespace tw
