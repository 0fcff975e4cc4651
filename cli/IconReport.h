// What tarnwick-cli says about the icon groups of one file: the records behind both the
// text and the JSON output, and the two formatters.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "framework/core/StdStr.h"
#include "icon_engine/ColourClass.h"
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/GroupSummary.h"
#include "icon_engine/IconImage.h"

namespace tw {

struct SImageReport {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t bpp = 0;
    std::uint32_t colors = 0;
    std::uint32_t size = 0;
    TStdStr label;
    TStdStr sha256;  // only when digests were asked for
};

struct SGroupReport {
    std::int32_t index = 0;
    TStdStr name;
    CResourceName resource;
    ColourClassMask classes = 0;
    std::optional<std::uint32_t> display;
    std::optional<CGroupHash> hash;  // only when digests were asked for
    std::vector<std::optional<SImageReport>> images;  // none for a slot without a readable image
};

struct SFileReport {
    TStdStr file;  // as the user gave it
    CFileIconInfo::SourceKind kind = CFileIconInfo::SourceKind::kNone;
    std::vector<SGroupReport> groups;
};

// withDigests adds the digest of each image and the group's content hash, worked out by hasher
// when given (one per file, so that images the groups share are hashed once).
SGroupReport DescribeGroup(const CFileIconInfo& info, std::int32_t index, const CIconGroup& group, bool withDigests,
                           CGroupHasher* hasher = nullptr);

// "pe", "ne", "ico" or "none".
const char* SourceKindName(CFileIconInfo::SourceKind kind);

// One line for the file, one per group (index, name, readable images, slots when some are
// empty, classes) and one indented line per image (label, byte size); the display image is
// marked with "*". Control characters of paths and names are written as \xHH, so that every
// record stays on its line.
void WriteFileText(std::ostream& out, const SFileReport& report);

// text with its control characters (0x00-0x1F, 0x7F) written as \xHH.
TStdStr EscapeControls(const TStdStr& text);

// One JSON object on one line, keys in the documented order.
void WriteFileJson(std::ostream& out, const SFileReport& report);

// A group of scan --distinct: the first one found (the only group of first) and the other
// groups with the same content, each named by its file and index.
struct SGroupCopy {
    TStdStr file;
    std::int32_t index = 0;
};
struct SDistinctReport {
    SFileReport first;
    std::vector<SGroupCopy> others;
};

// One line: file, index, name, "x" and the number of copies, content hash.
void WriteDistinctText(std::ostream& out, const SDistinctReport& report);
// One JSON object on one line: the file's keys, the group's keys, then "copies" and "others".
void WriteDistinctJson(std::ostream& out, const SDistinctReport& report);

}  // namespace tw
