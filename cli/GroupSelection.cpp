/*
 * Builds the selection from the parsed options and keeps a group only when it passes the colour
 * and size filter and then the name match.
 */
#include "cli/GroupSelection.h"

namespace tw {

CGroupSelection::CGroupSelection(const SCliOptions& options)
    : filter_{options.command == ECliCommand::kScan ? std::optional<ColourClassMask>(options.mask) : std::nullopt,
              options.size},
      name_(options.name)
{
}

bool CGroupSelection::Keeps(const CFileIconInfo& info, std::int32_t index, const CIconGroup& group) const
{
    if (!filter_.Passes(SummarizeGroup(group, nullptr)))
        return false;
    return name_.MatchesIcon(info.GetGroupName(index), info.GetPath());
}

}  // namespace tw
