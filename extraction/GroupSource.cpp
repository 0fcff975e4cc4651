#include "extraction/GroupSource.h"

namespace tw {

CGroupSource::CGroupSource(const TStdStr& path, EGroupKind kind)
    : info_(path, kind), reader_(std::make_unique<CFileGroupReader>(info_))
{
}

std::unique_ptr<CIconGroup> CGroupSource::Read(std::int32_t index) const
{
    std::unique_ptr<CIconGroup> group = reader_->Read(index);
    return group ? std::move(group) : std::make_unique<CIconGroup>();
}

}  // namespace tw
