// Folding listed groups into distinct ones: groups with the same content hash count as one.
// The first group found stays and stands for the others; each distinct group keeps the
// listed groups that are its copies, in the order found, so that its number of copies and
// the other files that hold it are at hand. Groups are named by the caller's own numbers
// (the icon view's items, the command line's records); the model keeps nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "icon_engine/GroupSummary.h"

namespace tw {

class CDistinctGroups {
public:
    struct SDistinct {
        std::size_t first = 0;            // the group found first, which stays
        std::vector<std::size_t> others;  // the later groups with the same content

        std::size_t Copies() const { return 1 + others.size(); }
    };

    // Adds the next listed group; returns the number of the distinct group it joined (a new one
    // when its content was not seen before).
    std::size_t Add(std::size_t group, const CGroupHash& hash);
    void Clear();

    // Distinct groups in the order their first groups were added.
    std::size_t Count() const { return distinct_.size(); }
    const SDistinct& At(std::size_t index) const { return distinct_.at(index); }
    const std::vector<SDistinct>& All() const { return distinct_; }

private:
    struct SHashKey {
        std::size_t operator()(const CGroupHash& hash) const;
    };

    std::vector<SDistinct> distinct_;
    std::unordered_map<CGroupHash, std::size_t, SHashKey> byHash_;
};

}  // namespace tw
