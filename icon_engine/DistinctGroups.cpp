#include "icon_engine/DistinctGroups.h"

#include <cstring>

namespace tw {

std::size_t CDistinctGroups::SHashKey::operator()(const CGroupHash& hash) const
{
    // The bytes of a SHA-256 digest are already spread evenly: the first ones will do.
    std::size_t key = 0;
    std::memcpy(&key, hash.data(), sizeof key);
    return key;
}

std::size_t CDistinctGroups::Add(std::size_t group, const CGroupHash& hash)
{
    const auto found = byHash_.emplace(hash, distinct_.size());
    if (found.second) {
        distinct_.emplace_back();
        distinct_.back().first = group;
    } else {
        distinct_[found.first->second].others.push_back(group);
    }
    return found.first->second;
}

void CDistinctGroups::Clear()
{
    distinct_.clear();
    byHash_.clear();
}

}  // namespace tw
