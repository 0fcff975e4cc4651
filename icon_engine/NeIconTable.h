// Where a 16-bit (NE) library, such as an .icl icon library, keeps its icon resources.
#pragma once

#include "framework/core/StdStr.h"
#include "icon_engine/ByteSource.h"
#include "icon_engine/IconImage.h"

#include <cstdint>
#include <vector>

namespace tw {

class CNeIconTable {
public:
    // True when path is a 16-bit library with both icon and group icon resources.
    bool Parse(const TStdStr& path);
    bool Parse(const IByteSource& source);

    // Fills group with group icon number index (0-based, resource table order), reopening
    // the parsed path. False for an index out of range, an unreadable file or a failed read.
    bool ReadGroup(std::int32_t index, CIconGroup& group) const;
    bool ReadGroup(const IByteSource& source, std::int32_t index, CIconGroup& group) const;

    ReadStatus Status() const { return status_; }
    const TStdStr& Path() const { return path_; }
    std::int32_t GroupCount() const { return groupCount_; }
    std::int32_t IconCount() const { return iconCount_; }
    std::uint32_t AlignUnit() const { return std::uint32_t{1} << alignShift_; }
    std::uint64_t GroupTablePos() const { return groupTablePos_; }
    std::uint64_t IconTablePos() const { return iconTablePos_; }

private:
    // kIoError only when the file fails; an image that lies outside its resource or the
    // file leaves the slot empty.
    // offset and length are the icon resource's place in the file.
    ReadStatus ReadImage(const IByteSource& source, std::uint64_t offset, std::uint64_t length, std::uint32_t size,
                         CIconImage& image) const;

    TStdStr path_;
    ReadStatus status_ = ReadStatus::kBadFormat;
    std::int32_t groupCount_ = 0;
    std::uint64_t groupTablePos_ = 0;
    std::uint32_t alignShift_ = 0;  // resource offsets and lengths are in units of 1 << alignShift_
    std::uint64_t iconTablePos_ = 0;
    std::int32_t iconCount_ = 0;
};

}  // namespace tw
