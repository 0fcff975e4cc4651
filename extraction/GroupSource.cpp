/*
 * Reads groups from one file through a reader built on a shared group list, and turns unreadable
 * groups into empty ones.
 */
#include "extraction/GroupSource.h"

namespace tw {

CGroupSource::CGroupSource(const TStdStr& path, EGroupKind kind)
    : CGroupSource(std::make_shared<const CFileIconInfo>(path, kind))
{
}

// The reader gets *info_, which is already set because info_ is declared before reader_.
CGroupSource::CGroupSource(std::shared_ptr<const CFileIconInfo> info)
    : info_(std::move(info)), reader_(std::make_unique<CFileGroupReader>(*info_))
{
}

std::unique_ptr<CIconGroup> CGroupSource::Read(std::int32_t index) const
{
    std::unique_ptr<CIconGroup> group = reader_->Read(index);
    return group ? std::move(group) : std::make_unique<CIconGroup>();
}

}  // namespace tw
