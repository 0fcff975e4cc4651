/*
 * A mutex-guarded list of paths shared by the whole process: Add appends and returns the new
 * index, Get turns an index back into its path, and after Clear every earlier index reads as
 * empty.
 */
#include "icon_engine/IconFileTable.h"

namespace tw {

CIconFileTable& CIconFileTable::Instance()
{
    // A function-local static is built once, on the first call, even when several threads make it.
    static CIconFileTable table;
    return table;
}

std::uint32_t CIconFileTable::Add(const TStdStr& path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    paths_.push_back(path);
    return static_cast<std::uint32_t>(paths_.size() - 1);
}

TStdStr CIconFileTable::Get(std::uint32_t index) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return index < paths_.size() ? paths_[index] : TStdStr();
}

std::uint32_t CIconFileTable::Count() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::uint32_t>(paths_.size());
}

void CIconFileTable::Clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    paths_.clear();
}

}  // namespace tw
