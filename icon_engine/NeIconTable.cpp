#include "icon_engine/NeIconTable.h"

namespace tw {

bool CNeIconTable::Parse(const TStdStr& path)
{
    path_ = path;
    return false;
}

bool CNeIconTable::Parse(const IByteSource& source)
{
    return false;
}

bool CNeIconTable::ReadGroup(std::int32_t index, CIconGroup& group) const
{
    return false;
}

bool CNeIconTable::ReadGroup(const IByteSource& source, std::int32_t index, CIconGroup& group) const
{
    return false;
}

}  // namespace tw
