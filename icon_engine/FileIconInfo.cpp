#include "icon_engine/FileIconInfo.h"

namespace tw {

bool IsIconFilePath(const TStdStr& path)
{
    return false;
}

CFileIconInfo::CFileIconInfo(const TStdStr& path, const IResourceLoader* loader) : loader_(loader)
{
    Load(path);
}

void CFileIconInfo::Load(const TStdStr& path)
{
    path_ = path;
}

std::int32_t CFileIconInfo::GetGroupCount() const
{
    return 0;
}

TStdStr CFileIconInfo::GetGroupName(std::int32_t index) const
{
    return TStdStr();
}

std::optional<CResourceName> CFileIconInfo::GetResourceName(std::int32_t index) const
{
    return std::nullopt;
}

std::unique_ptr<CIconGroup> CFileIconInfo::CreateGroup(std::int32_t index) const
{
    return nullptr;
}

bool CFileIconInfo::ExportGroup(std::int32_t index, const TStdStr& path) const
{
    return false;
}

int CFileIconInfo::OnGroupResource(const CResourceName& name, CResExtractorWithEnum* extractor)
{
    return 1;
}

const IResourceLoader& CFileIconInfo::Loader() const
{
    return loader_ ? *loader_ : DefaultResourceLoader();
}

std::unique_ptr<CIconGroup> ReadModuleGroup(const IResourceModule& module, const CResourceName& name)
{
    return std::make_unique<CIconGroup>();
}

}  // namespace tw
