#include "cli/FileGroups.h"

namespace tw {

CFileGroups::CFileGroups(const TStdStr& path) : info_(path), reader_(std::make_unique<CFileGroupReader>(info_))
{
}

std::unique_ptr<CIconGroup> CFileGroups::Read(std::int32_t index) const
{
    std::unique_ptr<CIconGroup> group = reader_->Read(index);
    return group ? std::move(group) : std::make_unique<CIconGroup>();
}

bool YieldsIconGroups(const CFileGroups& groups, TStdStr& reason)
{
    const CFileIconInfo& info = groups.Info();
    switch (info.GetSourceKind()) {
    case CFileIconInfo::SourceKind::kNone:
        reason = info.GetLoadStatus() == ReadStatus::kIoError ? "cannot be read"
                                                              : "not a module, 16-bit library or icon file";
        return false;
    case CFileIconInfo::SourceKind::kIconFile:
        // The engine counts an .ico file as one group without opening it.
        if (groups.Read(0)->GetImageCount() == 0) {
            reason = "no icon image in the icon file";
            return false;
        }
        return true;
    default:
        if (groups.Count() == 0) {
            reason = "no icon group";
            return false;
        }
        return true;
    }
}

TStdStr CliError(const TStdStr& what, const TStdStr& reason)
{
    return "tarnwick-cli: " + what + ": " + reason;
}

}  // namespace tw
