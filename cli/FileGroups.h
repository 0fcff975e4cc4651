// The groups of one named file as the commands see them: the engine's list of groups, read
// with one open module per file rather than one per group, and why a file has none.
#pragma once

#include <memory>

#include "framework/core/StdStr.h"
#include "icon_engine/FileGroupReader.h"
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/IconImage.h"

namespace tw {

class CFileGroups {
public:
    explicit CFileGroups(const TStdStr& path);
    CFileGroups(const CFileGroups&) = delete;
    CFileGroups& operator=(const CFileGroups&) = delete;

    const CFileIconInfo& Info() const { return info_; }
    std::int32_t Count() const { return info_.GetGroupCount(); }

    // Group index; never null (a group that cannot be read comes back without images).
    std::unique_ptr<CIconGroup> Read(std::int32_t index) const;
    // True once the file has named more than one file may (kOverLimitReason).
    bool IsOverLimit() const { return reader_->IsOverLimit(); }

private:
    CFileIconInfo info_;
    std::unique_ptr<CFileGroupReader> reader_;
};

// True when the file yields at least one icon group; otherwise reason says why not.
bool YieldsIconGroups(const CFileGroups& groups, TStdStr& reason);

// "tarnwick-cli: <what>: <reason>"
TStdStr CliError(const TStdStr& what, const TStdStr& reason);

}  // namespace tw
