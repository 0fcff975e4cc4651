/*
 * Locates the icon resources of a 16-bit NE module, or its cursor resources when the kind is
 * kCursor, and reads its groups into CIconGroup objects. Parse reads the DOS header, follows the
 * dword at 0x3C to the NE header, then walks the resource table's type headers to record where the
 * image and group tables start and how many of their entries fit in the file. ReadGroup returns
 * false until Parse has found groups. It reads one group's directory and maps each entry's id to
 * an image offset through an index that IndexIcons builds once. ReadImage then fetches the bytes
 * and shares one buffer among slots naming the same offset and size. A read budget bounds the
 * slots and image bytes taken.
 */
#include "icon_engine/NeIconTable.h"

#include "icon_engine/ByteReader.h"
#include "icon_engine/FileIconInfo.h"

#include <algorithm>

namespace tw {
namespace {

constexpr std::uint16_t kNeCursorType = 0x8001;
constexpr std::uint16_t kNeIconType = 0x8003;
constexpr std::uint16_t kNeGroupCursorType = 0x800C;
constexpr std::uint16_t kNeGroupIconType = 0x800E;
constexpr std::uint64_t kTypeHeaderBytes = 8;
constexpr std::uint64_t kResourceEntryBytes = 12;
constexpr std::uint64_t kGroupHeaderBytes = 6;
constexpr std::uint64_t kGroupEntryBytes = 14;

// Resource entries of one type that lie inside the file, however many the type header claims.
std::int32_t EntriesInFile(const IByteSource& source, std::uint64_t tablePos, std::uint32_t count)
{
    // A table starting past the end holds no entries; for a 100-byte file and a tablePos of 76,
    // room is (100-76)/12 = 2, so a claim of 5 is cut to 2.
    const std::uint64_t room = tablePos <= source.Size() ? (source.Size() - tablePos) / kResourceEntryBytes : 0;
    return static_cast<std::int32_t>(std::min<std::uint64_t>(count, room));
}

}  // namespace

bool CNeIconTable::Parse(const TStdStr& path)
{
    path_ = path;
    CFileByteSource file;
    if (!file.Open(path)) {
        status_ = ReadStatus::kIoError;
        return false;
    }
    return Parse(file);
}

bool CNeIconTable::Parse(const IByteSource& source)
{
    // Every field is reset first, so a reused table keeps no counts, positions, index or shared
    // images from an earlier file when this parse fails.
    groupCount_ = iconCount_ = 0;
    groupTablePos_ = iconTablePos_ = 0;
    alignShift_ = 0;
    status_ = ReadStatus::kBadFormat;
    isModule_ = false;
    indexed_ = false;
    images_.clear();

    std::vector<std::uint8_t> bytes;
    if ((status_ = source.ReadBlock(0, 64, bytes)) != ReadStatus::kOk)
        return false;
    CByteReader dos(bytes);
    const std::uint64_t neOffset = dos.U32At(0x3C);
    if (dos.U16At(0) != 0x5A4D)
        return status_ = ReadStatus::kBadFormat, false;
    if ((status_ = source.ReadBlock(neOffset, 64, bytes)) != ReadStatus::kOk)
        return false;
    CByteReader ne(bytes);
    // The NE header's words at 0x24 and 0x26 are the resource table and resident-name table
    // offsets, relative to the NE header; equal values leave no room for a resource table.
    const std::uint16_t resourceTable = ne.U16At(0x24);
    if (ne.U16At(0) != 0x454E)
        return status_ = ReadStatus::kBadFormat, false;
    // Set before the resource checks, so IsModule stays true for a module without icons.
    isModule_ = true;
    if (resourceTable == ne.U16At(0x26))
        return status_ = ReadStatus::kBadFormat, false;

    const std::uint64_t tablePos = neOffset + resourceTable;
    if ((status_ = source.ReadBlock(tablePos, 2, bytes)) != ReadStatus::kOk)
        return false;
    // Only the low byte of the shift count is used, and it is kept below 32 so 1 << alignShift_
    // stays defined; a shift of 4 makes offset 0x10 mean byte 0x100.
    alignShift_ = (CByteReader(bytes).U16At(0) & 0xFF) % 32;

    // Every step moves forward by at least one type header and the scan ends at the end of
    // the file, so a table without its terminating zero cannot make it run away.
    std::uint64_t pos = tablePos + 2;
    const bool cursors = kind_ == EGroupKind::kCursor;
    const std::uint16_t imageType = cursors ? kNeCursorType : kNeIconType;
    const std::uint16_t groupType = cursors ? kNeGroupCursorType : kNeGroupIconType;
    // The walk stops once both tables are found, at a zero type, at a nonzero dword at offset 4 of
    // the type header, or when a header cannot be read.
    while ((groupTablePos_ == 0 || iconTablePos_ == 0) && source.ReadBlock(pos, kTypeHeaderBytes, bytes) == ReadStatus::kOk) {
        CByteReader header(bytes);
        const std::uint16_t type = header.U16At(0);
        const std::uint16_t count = header.U16At(2);
        if (type == 0 || header.U32At(4) != 0)
            break;
        pos += kTypeHeaderBytes;
        if (type == imageType) {
            iconTablePos_ = pos;
            iconCount_ = EntriesInFile(source, pos, count);
        } else if (type == groupType) {
            groupTablePos_ = pos;
            groupCount_ = EntriesInFile(source, pos, count);
        }
        // The header's own count, not the clipped one, places the next type header where the table
        // says it is.
        pos += count * kResourceEntryBytes;
    }
    // A module with icons but no groups, or groups but no icons, is reported as kBadFormat.
    const bool ok = groupTablePos_ != 0 && iconTablePos_ != 0 && groupCount_ > 0 && iconCount_ > 0;
    status_ = ok ? ReadStatus::kOk : ReadStatus::kBadFormat;
    return ok;
}

bool CNeIconTable::ReadGroup(std::int32_t index, CIconGroup& group, CReadBudget* budget) const
{
    if (index < 0 || index >= groupCount_)
        return false;
    CFileByteSource file;
    // The path is opened again on each call, so no file stays open between reads.
    return file.Open(path_) && ReadGroup(file, index, group, budget);
}

bool CNeIconTable::IndexIcons(const IByteSource& source) const
{
    if (indexed_)
        return true;
    std::vector<std::uint8_t> entries;
    if (source.ReadBlock(iconTablePos_, std::uint64_t(iconCount_) * kResourceEntryBytes, entries) != ReadStatus::kOk)
        return false;
    // Found once per file: a linear search per image would make a library of many thousand
    // icons take minutes. Ids with bit 15 set never match.
    iconOffsets_.assign(0x8000, 0);
    iconPresent_.assign(0x8000, false);
    CByteReader icons(entries);
    // Walking backwards lets the first entry of a repeated id be written last, so that entry wins.
    for (std::int32_t k = iconCount_ - 1; k >= 0; --k) {
        const std::uint64_t at = std::uint64_t(k) * kResourceEntryBytes;
        const std::uint16_t id = icons.U16At(at + 6) & 0x7FFF;
        // Offsets stay in alignment units here and are shifted only when an image is read.
        iconOffsets_[id] = icons.U16At(at);
        iconPresent_[id] = true;
    }
    indexed_ = true;
    return true;
}

ReadStatus CNeIconTable::ReadImage(const IByteSource& source, std::uint64_t offset, std::uint32_t size,
                                  CReadBudget& budget, CIconImage& image) const
{
    // This check comes before the budget, so an image outside the file costs nothing and the rest
    // of the group is still read.
    if (!source.Has(offset, size))
        return ReadStatus::kOk;
    if (!budget.TakeImageBytes(size))
        return ReadStatus::kBadFormat;
    // The key is offset and size, so two entries at one offset with different sizes get separate
    // blocks; the weak pointer lets a block go once no group holds it, and a later request reads
    // it again.
    auto& known = images_[{offset, size}];
    CImageBytes bytes = known.lock();
    if (!bytes) {
        std::vector<std::uint8_t> block;
        const ReadStatus read = source.ReadBlock(offset, size, block);
        if (read != ReadStatus::kOk)
            return read;
        bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(block));
        known = bytes;
    }
    image.Share(bytes);
    return ReadStatus::kOk;
}

bool CNeIconTable::ReadGroup(const IByteSource& source, std::int32_t index, CIconGroup& group,
                             CReadBudget* budget) const
{
    if (index < 0 || index >= groupCount_)
        return false;
    // Without a caller's budget, each call gets a fresh one of its own, and nothing is counted
    // across calls.
    CReadBudget ownBudget;
    if (!budget)
        budget = &ownBudget;
    if (budget->Exceeded())
        return false;
    std::vector<std::uint8_t> bytes;
    if (source.ReadBlock(groupTablePos_ + kResourceEntryBytes * std::uint64_t(index), kResourceEntryBytes, bytes) !=
        ReadStatus::kOk)
        return false;
    // The group entry's first word is an offset in alignment units; 0x20 with a shift of 4 is byte
    // 0x200.
    const std::uint64_t groupPos = std::uint64_t{CByteReader(bytes).U16At(0)} << alignShift_;
    if (source.ReadBlock(groupPos, kGroupHeaderBytes, bytes) != ReadStatus::kOk)
        return false;
    const std::uint32_t count = CByteReader(bytes).U16At(4);
    // The claimed count is taken from the budget before the group is resized, so a huge count
    // fails instead of allocating slots.
    if (!budget->TakeSlots(count))
        return false;
    group.Resize(count);
    group.SetCursor(kind_ == EGroupKind::kCursor);

    // Entries beyond the end of the file leave their slots empty.
    const std::uint64_t room = source.Size() - groupPos - kGroupHeaderBytes;
    // A file ending 20 bytes after the group header holds one 14-byte entry, so a count of 3 reads
    // one entry and leaves two slots empty.
    const std::uint64_t present = std::min<std::uint64_t>(count, room / kGroupEntryBytes);
    std::vector<std::uint8_t> directory;
    if (source.ReadBlock(groupPos + kGroupHeaderBytes, present * kGroupEntryBytes, directory) != ReadStatus::kOk ||
        !IndexIcons(source))
        return false;
    CByteReader entries(directory);
    for (std::uint32_t i = 0; i < present; ++i) {
        const std::uint32_t size = entries.U32At(i * kGroupEntryBytes + 8);
        const std::uint16_t id = entries.U16At(i * kGroupEntryBytes + 12);
        if (id >= 0x8000 || !iconPresent_[id])
            continue;  // no icon with this id: the slot stays empty
        const std::uint64_t offset = std::uint64_t{iconOffsets_[id]} << alignShift_;
        CIconImage& image = group.GetImage(i);
        if (ReadImage(source, offset, size, *budget, image) != ReadStatus::kOk)
            return false;
        SImageEntry entry = GroupEntryFields(directory.data() + i * kGroupEntryBytes, kind_);
        if (kind_ == EGroupKind::kCursor) {
            // The slot is cleared and refilled by SplitCursorResource from the resource bytes,
            // with entry passed along, because a cursor image's bytes are its bitmap alone and its
            // hotspot belongs in its entry.
            const CImageBytes bytes = image.Bytes();
            image.Clear();
            if (bytes)
                SplitCursorResource(bytes->data(), bytes->size(), entry, image);
        } else if (!image.IsEmpty()) {
            // Only slots that were actually read receive the directory fields; an empty slot keeps
            // a default entry.
            image.SetEntry(entry);
        }
    }
    return true;
}

}  // namespace tw
