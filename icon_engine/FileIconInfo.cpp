/*
 * Lists the icon or cursor groups of one file and reads them back. Load decides the source once: a
 * path with the group's own extension is one group and is not opened; otherwise a module opened
 * through the loader reports its group names to OnGroupResource, which fills groupIds_ and
 * groupNames_; failing that, a 16-bit table supplies ids 1 to its group count. CreateGroup makes
 * that choice again on each call, and for a module maps the index through GetResourceName, ids
 * before names. ReadModuleGroup then reads the directory and its images under one CReadBudget, and
 * ExportGroup writes whatever CreateGroup returns.
 */
#include "icon_engine/FileIconInfo.h"

#include "icon_engine/ByteReader.h"
#include "icon_engine/IcoFile.h"
#include "icon_engine/NeIconTable.h"
#include "icon_engine/PathParts.h"


namespace tw {

bool IsIconFilePath(const TStdStr& path)
{
    return LowerAsciiOf(ExtensionOf(path)) == ".ico";
}

bool IsCursorFilePath(const TStdStr& path)
{
    return LowerAsciiOf(ExtensionOf(path)) == ".cur";
}

CFileIconInfo::CFileIconInfo(const TStdStr& path, const IResourceLoader* loader) : loader_(loader)
{
    Load(path);
}

CFileIconInfo::CFileIconInfo(const TStdStr& path, EGroupKind kind, const IResourceLoader* loader)
    : groupKind_(kind), loader_(loader)
{
    Load(path);
}

bool CFileIconInfo::IsGroupFile(const TStdStr& path) const
{
    return groupKind_ == EGroupKind::kCursor ? IsCursorFilePath(path) : IsIconFilePath(path);
}

const IResourceLoader& CFileIconInfo::Loader() const
{
    return loader_ ? *loader_ : DefaultResourceLoader();
}

void CFileIconInfo::Load(const TStdStr& path)
{
    path_ = path;
    groupIds_.clear();
    groupNames_.clear();
    kind_ = SourceKind::kNone;
    loadStatus_ = ReadStatus::kOk;
    // A fresh name allowance for each path: without it, a reload would inherit the earlier file's
    // spent budget and IsOverLimit.
    nameBudget_ = CReadBudget();

    // An icon file is one group; it is not even opened until the group is read.
    if (IsGroupFile(path)) {
        kind_ = SourceKind::kIconFile;
        // The single group's id is a placeholder; GetGroupCount returns 1 for kIconFile whatever
        // the lists hold.
        groupIds_.push_back(0);
        return;
    }
    CResExtractorWithEnum extractor(
        path, GroupTypeOf(groupKind_), [this](const CResourceName& name, CResExtractorWithEnum* e) { return OnGroupResource(name, e); },
        &Loader());
    if (extractor.IsLoaded()) {
        kind_ = SourceKind::kModule;
        // Each group name of the module reaches OnGroupResource here, in file order.
        extractor.EnumerateNames();
        return;
    }
    // Keeps the module's failure reason; only a parsed or empty 16-bit module, or a read error,
    // replaces it below.
    loadStatus_ = extractor.LoadStatus();
    CNeIconTable table(groupKind_);
    if (table.Parse(path)) {
        kind_ = SourceKind::kNeLibrary;
        loadStatus_ = ReadStatus::kOk;
        for (std::int32_t i = 1; i <= table.GroupCount(); ++i)
            groupIds_.push_back(static_cast<std::uint16_t>(i));
    } else if (table.IsModule() && table.Status() == ReadStatus::kBadFormat) {
        // A 16-bit module without icon resources is a module all the same: it holds no icons.
        kind_ = SourceKind::kNeLibrary;
        loadStatus_ = ReadStatus::kOk;
    } else if (table.Status() == ReadStatus::kIoError) {
        // Any other outcome leaves kind_ kNone with empty lists, so the file shows no group.
        loadStatus_ = ReadStatus::kIoError;
    }
}

// Each name is charged against nameBudget_: an id costs 2 bytes, and a name of 8 characters costs
// 9. Once the budget refuses, returning 0 ends the listing.
int CFileIconInfo::OnGroupResource(const CResourceName& name, CResExtractorWithEnum*)
{
    // Many groups may share one long name; the list stops at the text one file may list.
    if (!nameBudget_.TakeNameBytes(name.IsId() ? 2 : name.Name().size() + 1))
        return 0;
    if (name.IsId())
        groupIds_.push_back(name.Id());
    else
        groupNames_.push_back(name.Name());
    return 1;
}

std::int32_t CFileIconInfo::GetGroupCount() const
{
    if (kind_ == SourceKind::kIconFile)
        return 1;
    return static_cast<std::int32_t>(groupIds_.size() + groupNames_.size());
}

std::optional<CResourceName> CFileIconInfo::GetResourceName(std::int32_t index) const
{
    if (index < 0)
        return std::nullopt;
    const std::size_t i = static_cast<std::size_t>(index);
    if (i < groupIds_.size())
        return CResourceName(groupIds_[i]);
    // Here i is at least groupIds_.size(), so the subtraction cannot wrap. With 3 ids and 2 names,
    // index 3 gives name 0, and index 5 gives none.
    if (i - groupIds_.size() < groupNames_.size())
        return CResourceName(groupNames_[i - groupIds_.size()]);
    return std::nullopt;
}

TStdStr CFileIconInfo::GetGroupName(std::int32_t index) const
{
    // An .ico or .cur file ignores the index.
    if (IsGroupFile(path_))
        return FileTitleOf(path_);
    TStdStr label;
    if (const std::optional<CResourceName> name = GetResourceName(index))
        label = name->IsId() ? std::to_string(name->Id()) : name->Name();
    // An index out of range still yields a label: "file.dll - " with nothing after it.
    return FileNameOf(path_) + " - " + label;
}

std::unique_ptr<CIconGroup> CFileIconInfo::CreateGroup(std::int32_t index) const
{
    // No budget is passed, so this one read is bounded on its own.
    if (IsGroupFile(path_))
        return ReadIcoFile(path_, nullptr, nullptr, groupKind_);

    // Which reader applies is decided again on every call: the file may have changed.
    CResExtractorWithEnum extractor(path_, GroupTypeOf(groupKind_), {}, &Loader());
    if (extractor.IsLoaded()) {
        const std::optional<CResourceName> name = GetResourceName(index);
        // An index out of range gives an empty group, not null; null is kept for a file no reader
        // accepts.
        return name ? ReadModuleGroup(*extractor.Module(), *name, nullptr, groupKind_) : std::make_unique<CIconGroup>();
    }
    CNeIconTable table(groupKind_);
    if (!table.Parse(path_))
        return nullptr;
    auto group = std::make_unique<CIconGroup>();
    // The 16-bit table is addressed by the index itself, not by groupIds_.
    table.ReadGroup(index, *group);
    return group;
}

bool CFileIconInfo::ExportGroup(std::int32_t index, const TStdStr& path, TStdStr* reason) const
{
    const std::unique_ptr<CIconGroup> group = CreateGroup(index);
    // An empty group is still handed to WriteIcoFile, which reports that the group has no readable
    // image.
    if (group)
        return WriteIcoFile(*group, path, reason);
    if (reason)
        *reason = "the file cannot be read";
    return false;
}

SImageEntry GroupEntryFields(const std::uint8_t* record, EGroupKind kind)
{
    // A record holds width and height at 0, planes at 4, bit count at 6, byte count at 8 and the
    // image id at 12, which ReadModuleGroup reads itself.
    CByteReader r(record, 14);
    SImageEntry entry;
    entry.known = true;
    entry.planes = r.U16At(4);
    entry.bitCount = r.U16At(6);
    entry.bytesInRes = r.U32At(8);
    if (kind == EGroupKind::kCursor) {
        // A cursor group stores 16-bit width and height, the height doubled like the bitmap's.
        entry.width = static_cast<std::uint8_t>(r.U16At(0));
        // A 32-pixel cursor stored with height 64 comes out as 32. The width is narrowed to 8
        // bits, so a width of 256 becomes 0.
        entry.height = static_cast<std::uint8_t>(r.U16At(2) / 2);
    } else {
        entry.width = r.U8At(0);
        entry.height = r.U8At(1);
    }
    return entry;
}

bool SplitCursorResource(const std::uint8_t* bytes, std::size_t size, SImageEntry& entry, CIconImage& image)
{
    CByteReader r(bytes, size);
    // Fewer than 4 bytes leave both image and entry untouched; ReadModuleGroup ignores the result,
    // so that slot stays empty.
    if (!r.Has(0, 4))
        return false;
    entry.hotspotX = r.U16At(0);
    entry.hotspotY = r.U16At(2);
    // The image gets only the bytes after the hotspot, while entry.bytesInRes still counts all of
    // them.
    image.Assign(bytes + 4, static_cast<std::uint32_t>(size - 4));
    image.SetEntry(entry);
    return true;
}

std::unique_ptr<CIconGroup> ReadModuleGroup(const IResourceModule& module, const CResourceName& name,
                                            CReadBudget* budget, EGroupKind kind)
{
    CReadBudget ownBudget;
    if (!budget)
        budget = &ownBudget;
    auto group = std::make_unique<CIconGroup>();
    group->SetCursor(kind == EGroupKind::kCursor);
    CImageBytes directory;
    // A budget spent by earlier groups yields an empty group without any read; this is how later
    // groups of one reader come out empty.
    if (budget->Exceeded())
        return group;
    if (module.ReadShared(GroupTypeOf(kind), name, directory) != ResourceStatus::kFound || !directory ||
        !budget->TakeImageBytes(directory->size()))
        return group;
    CByteReader reader(*directory);
    const std::uint16_t count = reader.U16At(4);
    // A directory shorter than its 6-byte header fails the read. The slot count is charged before
    // Resize allocates the slots.
    if (reader.Failed() || !budget->TakeSlots(count))
        return group;
    group->Resize(count);

    // Only the entries the directory holds are looked up; the rest of the slots stay empty.
    CImageBytes bytes;
    // The loop stops at the first record that is not wholly inside the directory. With a count of
    // 5 and room for 3 records, slots 3 and 4 stay empty.
    for (std::uint32_t i = 0; i < count && reader.Has(6 + 14 * std::uint64_t{i}, 14); ++i) {
        const std::uint64_t at = 6 + 14 * std::uint64_t{i};
        const std::uint16_t id = reader.U16At(at + 12);
        // A missing image leaves only its own slot empty; the loop goes on.
        if (module.ReadShared(ImageTypeOf(kind), id, bytes) != ResourceStatus::kFound)
            continue;
        if (!bytes || bytes->empty()) {
            group->Resize(i);  // a size-0 image ends the group, as the platform reader does
            break;
        }
        if (!budget->TakeImageBytes(bytes->size()))
            break;  // the rest of the slots stay empty
        SImageEntry entry = GroupEntryFields(directory->data() + at, kind);
        CIconImage& image = group->GetImage(i);
        if (kind == EGroupKind::kCursor) {
            SplitCursorResource(bytes->data(), bytes->size(), entry, image);
            continue;
        }
        // The image holds the block ReadShared returned, so groups naming one image can hold the
        // same block.
        image.Share(bytes);
        image.SetEntry(entry);
    }
    return group;
}

}  // namespace tw
