// The icon view's model: one small record per listed icon group, in the order the groups were
// found. Which groups are listed is decided here from the image headers alone, as the command
// line decides it; the view makes a group's icon only when it is drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "extraction/GroupSource.h"
#include "framework/core/StdStr.h"
#include "icon_engine/ColourClass.h"
#include "icon_engine/GroupSummary.h"
#include "icon_engine/IconFileTable.h"

namespace tw {

struct SIconRecord : IconItemRef {
    TStdStr label;                // "shell32.dll - 3", read once when the group is listed
    ColourClassMask classes = 0;  // the colour classes of the group's images
    // Content hash, colour classes and sizes, worked out while the group is read: folding
    // copies together or filtering thousands of records then reads no file again.
    SGroupSummary summary;
};

// A group is listed when it has an image to show and an image of a class in mask.
bool IsListedGroup(const CIconGroup& group, ColourClassMask mask);

class CIconList {
public:
    using const_iterator = std::vector<SIconRecord>::const_iterator;

    // Appends a record for every group of source that IsListedGroup takes, in the file's
    // order; fileIndex names the source in CIconFileTable. Either all of the file's records
    // are appended or, when reading fails by an exception, none. Returns how many.
    std::size_t AddGroups(const CGroupSource& source, std::uint32_t fileIndex, ColourClassMask mask);
    void Clear() { records_.clear(); }

    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const SIconRecord& operator[](std::size_t index) const { return records_[index]; }
    const_iterator begin() const { return records_.begin(); }
    const_iterator end() const { return records_.end(); }

    // The first record from start on (wrapping round) whose label starts with prefix, in
    // any letter case; -1 when none does. Typing in the view finds items with it.
    std::ptrdiff_t FindLabel(const TStdStr& prefix, std::size_t start) const;

private:
    std::vector<SIconRecord> records_;
};

}  // namespace tw
