// The process-wide list of source paths behind the icon view's items.
#pragma once

#include "framework/core/StdStr.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace tw {

// How the icon view names one icon: a path in CIconFileTable and a group of that file.
struct IconItemRef {
    std::uint32_t fileIndex = 0;
    std::int32_t groupIndex = 0;
};

class CIconFileTable {
public:
    static CIconFileTable& Instance();

    // Appends even a path already present, so every batch of icons gets its own index.
    std::uint32_t Add(const TStdStr& path);
    // The path at index, or an empty text for an index never handed out.
    TStdStr Get(std::uint32_t index) const;
    std::uint32_t Count() const;
    void Clear();

private:
    CIconFileTable() = default;

    mutable std::mutex mutex_;
    std::vector<TStdStr> paths_;
};

}  // namespace tw
