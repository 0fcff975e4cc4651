/*
 * Opens the source of a file's icon groups once, by source kind: it loads a module as data, parses
 * an NE resource table, or reads an icon file whole. Read then builds groups by index from what
 * was opened, and all reads share budget_.
 */
#include "icon_engine/FileGroupReader.h"

#include "icon_engine/IcoFile.h"

namespace tw {

CFileGroupReader::CFileGroupReader(const CFileIconInfo& info, const IResourceLoader* loader)
    : info_(info), table_(info.GetGroupKind())
{
    const TStdStr& path = info.GetPath();
    switch (info.GetSourceKind()) {
    case CFileIconInfo::SourceKind::kModule:
        // A module with no groups is not loaded, so Read returns nullptr for it.
        if (info.GetGroupCount() > 0)
            module_ = (loader ? *loader : info.GetLoader()).LoadAsData(path);
        break;
    case CFileIconInfo::SourceKind::kNeLibrary:
        tableParsed_ = file_.Open(path) && table_.Parse(file_);
        break;
    case CFileIconInfo::SourceKind::kIconFile:
        icoGroup_ = ReadIcoFile(path, nullptr, &budget_, info.GetGroupKind());
        break;
    case CFileIconInfo::SourceKind::kNone:
        break;
    }
}

std::unique_ptr<CIconGroup> CFileGroupReader::Read(std::int32_t index)
{
    switch (info_.GetSourceKind()) {
    case CFileIconInfo::SourceKind::kIconFile:
        // The index is not used: an icon file yields its one group on every call.
        return std::make_unique<CIconGroup>(*icoGroup_);  // the copy shares the image bytes
    case CFileIconInfo::SourceKind::kModule: {
        if (!module_)
            return nullptr;
        const std::optional<CResourceName> name = info_.GetResourceName(index);
        // An index without a resource name gives an empty group rather than nullptr.
        return name ? ReadModuleGroup(*module_, *name, &budget_, info_.GetGroupKind()) : std::make_unique<CIconGroup>();
    }
    case CFileIconInfo::SourceKind::kNeLibrary: {
        if (!tableParsed_)
            return nullptr;
        auto group = std::make_unique<CIconGroup>();
        table_.ReadGroup(file_, index, *group, &budget_);
        return group;
    }
    case CFileIconInfo::SourceKind::kNone:
        break;
    }
    // A file with no icon source gives nullptr.
    return nullptr;
}

}  // namespace tw
