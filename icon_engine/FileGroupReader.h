// Reads every group of one file with the file opened once: for a list, a scan, an export of
// all groups or the icon view, where CFileIconInfo::CreateGroup would open the file again for
// each group. Images that several groups name are read once and shared, and all groups read
// through one reader share one budget, so a file's cost is bounded however its directories
// point into each other.
#pragma once

#include "icon_engine/FileIconInfo.h"
#include "icon_engine/NeIconTable.h"
#include "icon_engine/ReadBudget.h"

#include <memory>

namespace tw {

class CFileGroupReader {
public:
    // info and loader (nullptr: the one info uses) must outlive the reader.
    explicit CFileGroupReader(const CFileIconInfo& info, const IResourceLoader* loader = nullptr);
    CFileGroupReader(const CFileGroupReader&) = delete;
    CFileGroupReader& operator=(const CFileGroupReader&) = delete;

    // Group index, as CFileIconInfo::CreateGroup reads it: null when the file cannot be read
    // at all, a group without images when the group is missing or past the budget.
    std::unique_ptr<CIconGroup> Read(std::int32_t index);

    // True once the file has named more than one file may: groups from there on are empty.
    bool IsOverLimit() const { return budget_.Exceeded() || info_.IsOverLimit(); }

private:
    const CFileIconInfo& info_;
    CReadBudget budget_;
    std::unique_ptr<IResourceModule> module_;
    CFileByteSource file_;
    CNeIconTable table_;
    bool tableParsed_ = false;
    std::unique_ptr<CIconGroup> icoGroup_;  // an .ico file is read once
};

}  // namespace tw
