// The groups of one file read one after another: the engine's list of groups, read with the
// file opened once (CFileGroupReader) rather than once per group. The command line's exports
// and the program's "Export All" read through it.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/StdStr.h"
#include "icon_engine/FileGroupReader.h"
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/IconImage.h"

namespace tw {

class CGroupSource {
public:
    explicit CGroupSource(const TStdStr& path, EGroupKind kind = EGroupKind::kIcon);
    // A file whose group list was read before: the list is not read again.
    explicit CGroupSource(std::shared_ptr<const CFileIconInfo> info);
    CGroupSource(const CGroupSource&) = delete;
    CGroupSource& operator=(const CGroupSource&) = delete;

    const CFileIconInfo& Info() const { return *info_; }
    // The group list, for a later reader of the same file.
    const std::shared_ptr<const CFileIconInfo>& SharedInfo() const { return info_; }
    std::int32_t Count() const { return info_->GetGroupCount(); }

    // Group index; never null (a group that cannot be read comes back without images).
    std::unique_ptr<CIconGroup> Read(std::int32_t index) const;
    // True once the file has named more than one file may (kOverLimitReason).
    bool IsOverLimit() const { return reader_->IsOverLimit(); }

private:
    std::shared_ptr<const CFileIconInfo> info_;
    std::unique_ptr<CFileGroupReader> reader_;
};

}  // namespace tw
