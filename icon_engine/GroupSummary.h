// What the icon view's filters and the distinct view ask of a group, worked out once while
// the group is read: its colour classes, the sizes of its images and a hash of its content.
// With these kept per listed group, filtering and folding thousands of groups never reads a
// file again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "framework/core/StdStr.h"
#include "icon_engine/ColourClass.h"
#include "icon_engine/IconImage.h"
#include "icon_engine/Sha256.h"

namespace tw {

// The content hash of a group: SHA-256 over its image slots in order, each as its byte count
// (4 bytes, little-endian) followed by the SHA-256 of its bytes. Groups whose images are the
// same bytes in the same order hash alike wherever they were found, and no two different slot
// layouts give the same hashed bytes. A cursor's hotspot lives outside its image bytes: a
// cursor group's hashed bytes start with "cur" and give each slot's hotspot (x, y: 2 bytes
// each, little-endian) after its byte count, so that a cursor never folds into an icon.
using CGroupHash = std::array<std::uint8_t, 32>;

// Hashes the groups of one file. The images a file's groups share are hashed once: the
// hasher keeps each block it has hashed (up to kKeptBytes of them) with its digest, and as
// long as a block is held the file's reader hands the same block to every group that names
// it. In Wine's shell32.dll 184 groups name 7.5 MB of images, of which 1.8 MB differ.
class CGroupHasher {
public:
    static constexpr std::size_t kKeptBytes = 32u << 20;

    CGroupHash Hash(const CIconGroup& group);
    // The SHA-256 of one image's bytes.
    CSha256::Digest ImageDigest(const CIconImage& image);

private:
    std::unordered_map<const void*, std::pair<CImageBytes, CSha256::Digest>> known_;
    std::size_t keptBytes_ = 0;
};

// One group on its own.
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

// Everything above for one group; the hash is left zero without a hasher, since it reads
// every byte of every image.
SGroupSummary SummarizeGroup(const CIconGroup& group, CGroupHasher* hasher);

// The filters that look at a group's images: a group passes when, if colours are given, it has
// an image of a class in them (never a group without a classified image, as
// PassesColourFilter), and when size is not 0, a square image of that edge length.
struct SGroupFilter {
    std::optional<ColourClassMask> colours;  // none: every group, classified or not
    std::int32_t size = 0;                   // 0: any size; otherwise one of kFilterSizes

    bool Passes(const SGroupSummary& summary) const;
};

}  // namespace tw
