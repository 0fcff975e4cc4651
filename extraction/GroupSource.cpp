#include "extraction/GroupSource.h"

namespace tw {

CGroupSource::CGroupSource(const TStdStr& path) : info_(path)
{
    // CFileIconInfo::CreateGroup opens the module again for every group; reading all groups
    // at once keeps one module open for the file instead.
    if (info_.GetSourceKind() == CFileIconInfo::SourceKind::kModule && info_.GetGroupCount() > 0)
        module_ = DefaultResourceLoader().LoadAsData(path);
}

std::unique_ptr<CIconGroup> CGroupSource::Read(std::int32_t index) const
{
    std::unique_ptr<CIconGroup> group;
    if (module_) {
        if (auto name = info_.GetResourceName(index))
            group = ReadModuleGroup(*module_, *name);
    } else {
        group = info_.CreateGroup(index);
    }
    return group ? std::move(group) : std::make_unique<CIconGroup>();
}

}  // namespace tw
