#include "icon_engine/IcoFile.h"

namespace tw {

std::unique_ptr<CIconGroup> ReadIcoFile(const TStdStr& path, ReadStatus* status)
{
    return std::make_unique<CIconGroup>();
}

std::unique_ptr<CIconGroup> ReadIcoBytes(const IByteSource& source, ReadStatus* status)
{
    return std::make_unique<CIconGroup>();
}

std::vector<std::uint8_t> BuildIcoFile(const CIconGroup& group)
{
    return {};
}

bool WriteIcoFile(const CIconGroup& group, const TStdStr& path)
{
    return false;
}

}  // namespace tw
