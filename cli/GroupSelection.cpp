#include "cli/GroupSelection.h"

#include "icon_engine/PathParts.h"

namespace tw {

CGroupSelection::CGroupSelection(const SCliOptions& options)
    : byColour_(options.command == ECliCommand::kScan), filter_{options.mask, options.size}, name_(options.name)
{
}

bool CGroupSelection::Keeps(const CFileIconInfo& info, std::int32_t index, const CIconGroup& group) const
{
    if (byColour_) {
        if (!filter_.Passes(SummarizeGroup(group, nullptr)))
            return false;
    } else if (filter_.size != 0 && (GetSizeClasses(group) & SizeClassOf(filter_.size)) == 0) {
        return false;
    }
    return name_.IsEmpty() || name_.Matches(info.GetGroupName(index)) || name_.Matches(FileNameOf(info.GetPath()));
}

}  // namespace tw
