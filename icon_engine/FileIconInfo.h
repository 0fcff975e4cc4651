// The icon groups of one file: a 32-bit module, a 16-bit library or an .ico file. Built from
// a path for each use; every operation that needs the file's contents opens it again.
// Win32-only operations on a file's groups (filling an image list) live beside it in *_win
// files and use only this public interface.
#pragma once

#include "framework/core/StdStr.h"
#include "icon_engine/IconImage.h"
#include "icon_engine/ReadBudget.h"
#include "icon_engine/ResExtractor.h"
#include "icon_engine/ResourceModule.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tw {

// True when the path's extension is ".ico" in any letter case.
bool IsIconFilePath(const TStdStr& path);
// ".cur" in any letter case.
bool IsCursorFilePath(const TStdStr& path);

class CFileIconInfo {
public:
    enum class SourceKind { kNone, kModule, kNeLibrary, kIconFile };

    // loader nullptr means DefaultResourceLoader(); the loader must outlive this object.
    explicit CFileIconInfo(const TStdStr& path, const IResourceLoader* loader = nullptr);
    // The cursor groups of a module or 16-bit library, or a .cur file, with kind kCursor.
    CFileIconInfo(const TStdStr& path, EGroupKind kind, const IResourceLoader* loader = nullptr);

    void Load(const TStdStr& path);

    const TStdStr& GetPath() const { return path_; }
    EGroupKind GetGroupKind() const { return groupKind_; }
    // The loader this file's modules are opened with.
    const IResourceLoader& GetLoader() const { return Loader(); }
    SourceKind GetSourceKind() const { return kind_; }
    // Why a file that is no icon file yielded no module (kBadFormat or kIoError), kOk otherwise.
    ReadStatus GetLoadStatus() const { return loadStatus_; }
    // True when the file names more groups than one file may list: the list stops there.
    bool IsOverLimit() const { return nameBudget_.Exceeded(); }
    const std::vector<std::uint16_t>& GetGroupIds() const { return groupIds_; }
    const std::vector<TStdStr>& GetGroupNames() const { return groupNames_; }

    // Integer ids come first, string names after them, whatever their order in the file.
    std::int32_t GetGroupCount() const;
    // "shell32.dll - 3"; for an .ico file its name without folder and extension.
    TStdStr GetGroupName(std::int32_t index) const;
    // The id or string of a group; none for an index out of range.
    std::optional<CResourceName> GetResourceName(std::int32_t index) const;
    // A new group owned by the caller: null when the file cannot be read at all, a group
    // without images when the group itself is missing or the index is out of range.
    std::unique_ptr<CIconGroup> CreateGroup(std::int32_t index) const;
    // Writes group index as an .ico file; false, with reason when given, when nothing was
    // written (no readable image in the group, or the file could not be written).
    bool ExportGroup(std::int32_t index, const TStdStr& path, TStdStr* reason = nullptr) const;

    // Enumeration callback of Load: lists every group and continues.
    int OnGroupResource(const CResourceName& name, CResExtractorWithEnum* extractor);

private:
    const IResourceLoader& Loader() const;
    // An .ico file for icons, a .cur file for cursors: one group, read from the file itself.
    bool IsGroupFile(const TStdStr& path) const;

    TStdStr path_;
    EGroupKind groupKind_ = EGroupKind::kIcon;
    const IResourceLoader* loader_;
    SourceKind kind_ = SourceKind::kNone;
    ReadStatus loadStatus_ = ReadStatus::kOk;
    std::vector<std::uint16_t> groupIds_;
    std::vector<TStdStr> groupNames_;
    CReadBudget nameBudget_;
};

// Reads one RT_GROUP_ICON (or RT_GROUP_CURSOR) group from an open module; a group without
// images when the group resource is missing or the group would pass the budget (nullptr: the
// group alone).
std::unique_ptr<CIconGroup> ReadModuleGroup(const IResourceModule& module, const CResourceName& name,
                                            CReadBudget* budget = nullptr, EGroupKind kind = EGroupKind::kIcon);

// A cursor resource is its hotspot (two 16-bit values) followed by the image: splits them into
// image, keeping entry's other fields. False when the bytes cannot hold a hotspot.
bool SplitCursorResource(const std::uint8_t* bytes, std::size_t size, SImageEntry& entry, CIconImage& image);

// The entry fields a group directory (of a module or 16-bit library) stores for one image,
// from its 14-byte record.
SImageEntry GroupEntryFields(const std::uint8_t* record, EGroupKind kind);

}  // namespace tw
