// Where a 16-bit (NE) library, such as an .icl icon library, keeps its icon resources.
#pragma once

#include "framework/core/StdStr.h"
#include "icon_engine/ByteSource.h"
#include "icon_engine/IconImage.h"
#include "icon_engine/ReadBudget.h"

#include <cstdint>
#include <map>
#include <vector>

namespace tw {

class CNeIconTable {
public:
    // kind kCursor reads the library's cursor and group cursor resources instead.
    explicit CNeIconTable(EGroupKind kind = EGroupKind::kIcon) : kind_(kind) {}

    // True when path is a 16-bit library with both icon and group icon resources.
    bool Parse(const TStdStr& path);
    bool Parse(const IByteSource& source);

    // Fills group with group icon number index (0-based, resource table order), reopening
    // the parsed path. False for an index out of range, an unreadable file, a failed read or a
    // group past the budget. The resource entries' length fields are no limits: an image is
    // its group entry's byte count, and only the end of the file bounds it. The icon table is
    // indexed once, and images named again are shared, however many groups are read.
    bool ReadGroup(std::int32_t index, CIconGroup& group, CReadBudget* budget = nullptr) const;
    bool ReadGroup(const IByteSource& source, std::int32_t index, CIconGroup& group,
                   CReadBudget* budget = nullptr) const;

    ReadStatus Status() const { return status_; }
    // True once the bytes were seen to be a 16-bit module, whether or not it holds icons.
    bool IsModule() const { return isModule_; }
    const TStdStr& Path() const { return path_; }
    std::int32_t GroupCount() const { return groupCount_; }
    std::int32_t IconCount() const { return iconCount_; }
    std::uint32_t AlignUnit() const { return std::uint32_t{1} << alignShift_; }
    std::uint64_t GroupTablePos() const { return groupTablePos_; }
    std::uint64_t IconTablePos() const { return iconTablePos_; }

private:
    bool IndexIcons(const IByteSource& source) const;
    // kIoError when the file fails, kBadFormat past the budget; an image that lies outside
    // the file leaves the slot empty.
    ReadStatus ReadImage(const IByteSource& source, std::uint64_t offset, std::uint32_t size, CReadBudget& budget,
                         CIconImage& image) const;

    EGroupKind kind_;
    TStdStr path_;
    ReadStatus status_ = ReadStatus::kBadFormat;
    bool isModule_ = false;
    std::int32_t groupCount_ = 0;
    std::uint64_t groupTablePos_ = 0;
    std::uint32_t alignShift_ = 0;  // resource offsets and lengths are in units of 1 << alignShift_
    std::uint64_t iconTablePos_ = 0;
    std::int32_t iconCount_ = 0;

    // Built by the first ReadGroup: the first icon entry's place for each id (bit 15 cleared).
    mutable bool indexed_ = false;
    mutable std::vector<std::uint16_t> iconOffsets_;  // per id: offset in alignment units
    mutable std::vector<bool> iconPresent_;
    // Images read and still held by some group.
    mutable std::map<std::pair<std::uint64_t, std::uint32_t>, std::weak_ptr<const std::vector<std::uint8_t>>> images_;
};

}  // namespace tw
