// What the icon view's filters and the distinct view ask of a group, worked out once while
// the group is read: its colour classes, the sizes of its images and a hash of its content.
// With these kept per listed group, filtering and folding thousands of groups never reads a
// file again.
#pragma once

#include <array>
#include <cstdint>

#include "framework/core/StdStr.h"
#include "icon_engine/ColourClass.h"
#include "icon_engine/IconImage.h"

namespace tw {

// SHA-256 of a group's image slots in order, each as its byte count (4 bytes, little-endian)
// followed by its bytes: groups whose images are the same bytes in the same order hash alike
// wherever they were found, and no two different slot layouts give the same hashed bytes.
using CGroupHash = std::array<std::uint8_t, 32>;

CGroupHash GroupContentHash(const CIconGroup& group);
// The hash in lower-case hex, as the command line prints it.
TStdStr GroupHashText(const CGroupHash& hash);

// One bit per edge length the size filter offers, in the order of kFilterSizes.
using SizeClassMask = std::uint32_t;

constexpr std::int32_t kFilterSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The bit of an edge length of kFilterSizes; 0 for any other length.
SizeClassMask SizeClassOf(std::int32_t edge);
// The filter sizes of the square images of a group (an image of 32 x 32 pixels has size 32).
SizeClassMask GetSizeClasses(const CIconGroup& group);

struct SGroupSummary {
    CGroupHash hash{};
    ColourClassMask colours = 0;
    SizeClassMask sizes = 0;
};

// Everything above for one group; the hash is left zero unless asked for, since it reads
// every byte of every image.
SGroupSummary SummarizeGroup(const CIconGroup& group, bool withHash = true);

// The filters that look at a group's images: a group passes when it has an image of a class
// in colours (never a group without a classified image, as PassesColourFilter) and, when size
// is not 0, a square image of that edge length.
struct SGroupFilter {
    ColourClassMask colours = kClassAll;
    std::int32_t size = 0;  // 0: any size; otherwise one of kFilterSizes

    bool Passes(const SGroupSummary& summary) const;
};

}  // namespace tw
