/*
 * Builds the icon list one source file at a time and finds records by a label prefix. AddGroups
 * appends a file's listed groups; FindLabel then searches every record appended so far.
 */
#include "extraction/IconList.h"

#include <cctype>

namespace tw {

bool IsListedGroup(const CIconGroup& group, ColourClassMask mask)
{
    return ChooseDisplayImage(group).has_value() && PassesColourFilter(group, mask);
}

std::size_t CIconList::AddGroups(const CGroupSource& source, std::uint32_t fileIndex, ColourClassMask mask)
{
    // The file's records are gathered aside and joined in one step: a failure half-way
    // through leaves the list as it was.
    std::vector<SIconRecord> added;
    // One hasher per file: the images its groups share are hashed once.
    CGroupHasher hasher;
    for (std::int32_t i = 0; i < source.Count(); ++i) {
        const std::unique_ptr<CIconGroup> group = source.Read(i);
        // Skipped groups leave gaps, but groupIndex keeps the source's own index i, so each record
        // still points at its group in the file.
        if (!IsListedGroup(*group, mask))
            continue;
        SIconRecord record;
        record.fileIndex = fileIndex;
        record.groupIndex = i;
        record.label = source.Info().GetGroupName(i);
        record.summary = SummarizeGroup(*group, &hasher);
        record.classes = record.summary.colours;
        added.push_back(std::move(record));
    }
    // records_ is untouched until here, so a failed Read above leaves it as it was.
    records_.reserve(records_.size() + added.size());
    records_.insert(records_.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    return added.size();
}

std::ptrdiff_t CIconList::FindLabel(const TStdStr& prefix, std::size_t start) const
{
    const std::size_t n = records_.size();
    if (n == 0 || prefix.empty())
        return -1;
    // The cast keeps chars above 127 from reaching tolower as negative values.
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    for (std::size_t k = 0; k < n; ++k) {
        // The search wraps round, so any start works: with n = 5 and start = 3, rows 3, 4, 0, 1, 2
        // are checked.
        const std::size_t i = (start + k) % n;
        const TStdStr& label = records_[i].label;
        if (label.size() < prefix.size())
            continue;
        bool same = true;
        for (std::size_t c = 0; c < prefix.size() && same; ++c)
            same = lower(label[c]) == lower(prefix[c]);
        if (same)
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

}  // namespace tw
