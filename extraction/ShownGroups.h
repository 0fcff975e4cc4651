// Which of the icon view's listed groups it shows, and in which rows: the groups that pass the
// size and colour filter and whose label or file name contains the search text, in the order
// they were listed; with "distinct icons only" those are then folded, each content shown once
// as its first group, with its copies among them. Everything is worked out from what the view
// kept of each group while reading it, so a toggle or a keystroke over thousands of groups
// reads no file. The command line's --name, --size and --distinct choose the same way.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "framework/core/StdStr.h"
#include "icon_engine/DistinctGroups.h"
#include "icon_engine/GroupSummary.h"
#include "icon_engine/NameMatch.h"

namespace tw {

struct SShowOptions {
    bool distinct = false;
    TStdStr search;       // typed text; empty keeps every group
    SGroupFilter filter;  // colour classes and size
};

// What the view kept of one listed group.
struct SListedGroup {
    const SGroupSummary& summary;
    const TStdStr& label;  // "shell32.dll - 4"
    const TStdStr& path;   // its source file
};

class CShownGroups {
public:
    using SRow = CDistinctGroups::SDistinct;

    // listed(i) describes listed group i for 0 <= i < count; it is called only during Choose.
    void Choose(std::size_t count, const std::function<SListedGroup(std::size_t)>& listed, const SShowOptions& options,
                const STextCase& rules = PlatformTextCase());

    std::size_t Count() const { return options_.distinct ? distinct_.Count() : rows_.size(); }
    // The listed group shown in a row, and in distinct mode the listed groups of its copies.
    const SRow& Row(std::size_t row) const { return options_.distinct ? distinct_.At(row) : rows_.at(row); }

private:
    SShowOptions options_;
    std::vector<SRow> rows_;  // without "distinct": one per group shown, no copies
    CDistinctGroups distinct_;
};

// The files that hold the copies of a shown group, each once and in the order found; the file
// of the group shown is left out.
std::vector<TStdStr> OtherFiles(const CShownGroups::SRow& row, const std::function<TStdStr(std::size_t)>& pathOf);

}  // namespace tw
