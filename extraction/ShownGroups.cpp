/*
 * Picks the rows the view shows in one pass over the listed groups: the size filter first, then
 * the search. In distinct mode, groups are folded by their summary hash. OtherFiles then names the
 * files that hold a row's copies.
 */
#include "extraction/ShownGroups.h"

#include <algorithm>

namespace tw {

void CShownGroups::Choose(std::size_t count, const std::function<SListedGroup(std::size_t)>& listed,
                          const SShowOptions& options, const STextCase& rules)
{
    options_ = options;
    rows_.clear();
    // Both row stores are emptied on each call, so the rows follow only the options just given.
    distinct_.Clear();
    const CNameMatcher search(options.search, rules);
    for (std::size_t i = 0; i < count; ++i) {
        const SListedGroup group = listed(i);
        if (!options.filter.Passes(group.summary))
            continue;
        if (!search.MatchesIcon(group.label, group.path))
            continue;
        if (options.distinct) {
            distinct_.Add(i, group.summary.hash);
        } else {
            rows_.emplace_back();
            rows_.back().first = i;
        }
    }
}

std::vector<TStdStr> OtherFiles(const CShownGroups::SRow& row, const std::function<TStdStr(std::size_t)>& pathOf)
{
    std::vector<TStdStr> files;
    // Copies in the shown group's own file are skipped, and a linear search drops repeats, so each
    // other file appears once.
    const TStdStr own = pathOf(row.first);
    for (std::size_t group : row.others) {
        TStdStr path = pathOf(group);
        if (path != own && std::find(files.begin(), files.end(), path) == files.end())
            files.push_back(std::move(path));
    }
    return files;
}

}  // namespace tw
