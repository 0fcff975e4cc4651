// Which of the groups read list and scan show: those whose colour classes share a bit with
// the scan's --mask, that have an image of the --size asked for and whose name or file name
// contains the --name text. The same tests as the icon view's filters and search.
#pragma once

#include <cstdint>

#include "cli/CommandLine.h"
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/GroupSummary.h"
#include "icon_engine/NameMatch.h"

namespace tw {

class CGroupSelection {
public:
    explicit CGroupSelection(const SCliOptions& options);

    bool Keeps(const CFileIconInfo& info, std::int32_t index, const CIconGroup& group) const;

private:
    // list shows every group, even one without a classified image; scan, as the folder
    // dialog, only those that pass the colour mask.
    const SGroupFilter filter_;
    const CNameMatcher name_;
};

}  // namespace tw
