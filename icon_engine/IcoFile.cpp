#include "icon_engine/IcoFile.h"

#include "icon_engine/ByteReader.h"
#include "icon_engine/PathParts.h"
#include "icon_engine/Platform.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>

namespace tw {
namespace {

constexpr std::uint64_t kHeaderBytes = 6;
constexpr std::uint64_t kEntryBytes = 16;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A directory entry's byte holds sizes up to 255; 0 stands for 256 and, as resource
// compilers write it, for anything larger, which the image's own header then tells. An image
// that does not fit on one side gets 0 on both, as those compilers write it too.
std::uint8_t DirectorySize(std::int32_t size)
{
    return size > 0 && size < 256 ? static_cast<std::uint8_t>(size) : 0;
}

// The longest path the system takes without its long-path prefix, the final zero not counted.
constexpr std::size_t kMaxPathChars = 259;

}  // namespace

TStdStr TemporaryPathFor(const TStdStr& target, const std::function<bool(const TStdStr&)>& inUse)
{
    static std::atomic<unsigned> counter{0};
    const TStdStr folder = FolderOf(target);
    // "~tw" and eight hex digits, shortened to the room the target's own name takes when the
    // target's path is near the limit: the temporary's path is then no longer than the target's.
    std::size_t room = 15;
    if (target.size() <= kMaxPathChars)
        room = std::min(room, kMaxPathChars - folder.size());
    if (room == 0)
        return TStdStr();
    const auto ticks = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 64; ++attempt) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%08x", (ticks * 2654435761u) ^ counter++);
        TStdStr name = room >= 15 ? "~tw" + TStdStr(digits) + ".tmp" : room >= 2 ? "~" + TStdStr(digits) : digits;
        name.resize(std::min(name.size(), room));
        if (!inUse(folder + name))
            return folder + name;
    }
    return TStdStr();  // never overwrite a file that is not ours
}

namespace {

// toDisk false leaves the bytes to a later FlushFilesToDisk.
bool WriteWholeFile(const TStdStr& path, const std::vector<std::uint8_t>& bytes, bool toDisk = true)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = toDisk ? FlushToDisk(file) : std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && flushed && closed;
}

// Fills the slots of a directory that lies inside the file. An image outside the file leaves
// only its own slot empty; entries naming the same bytes share one copy of them.
ReadStatus ReadIcoImages(const IByteSource& source, std::uint32_t count, CReadBudget& budget, CIconGroup& group,
                         EGroupKind kind)
{
    std::vector<std::uint8_t> directory;
    if (source.ReadBlock(kHeaderBytes, count * kEntryBytes, directory) != ReadStatus::kOk)
        return ReadStatus::kIoError;
    ReadStatus status = ReadStatus::kOk;
    std::map<std::pair<std::uint32_t, std::uint32_t>, CImageBytes> read;
    CByteReader entries(directory);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = i * kEntryBytes;
        std::uint32_t size = entries.U32At(at + 8);
        const std::uint32_t offset = entries.U32At(at + 12);
        // Cursor files written from modules may count the hotspot's 4 bytes in the last
        // image's size, though the hotspot sits in the directory.
        if (kind == EGroupKind::kCursor && !source.Has(offset, size) && size >= 4 && source.Has(offset, size - 4))
            size -= 4;
        if (!source.Has(offset, size)) {
            status = ReadStatus::kBadFormat;
            continue;
        }
        if (!budget.TakeImageBytes(size))
            return ReadStatus::kBadFormat;
        CImageBytes& bytes = read[{offset, size}];
        if (!bytes) {
            std::vector<std::uint8_t> block;
            if (source.ReadBlock(offset, size, block) != ReadStatus::kOk)
                return ReadStatus::kIoError;
            bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(block));
        }
        group.GetImage(i).Share(bytes);
        SImageEntry entry;
        entry.known = true;
        entry.width = entries.U8At(at);
        entry.height = entries.U8At(at + 1);
        entry.bytesInRes = entries.U32At(at + 8);
        if (kind == EGroupKind::kCursor) {
            entry.hotspotX = entries.U16At(at + 4);
            entry.hotspotY = entries.U16At(at + 6);
        } else {
            entry.planes = entries.U16At(at + 4);
            entry.bitCount = entries.U16At(at + 6);
        }
        group.GetImage(i).SetEntry(entry);
    }
    return status;
}

std::unique_ptr<CIconGroup> Finish(std::unique_ptr<CIconGroup> group, ReadStatus status, ReadStatus* statusOut)
{
    if (statusOut)
        *statusOut = status;
    return group;
}

}  // namespace

std::unique_ptr<CIconGroup> ReadIcoBytes(const IByteSource& source, ReadStatus* statusOut, CReadBudget* budget,
                                         EGroupKind kind)
{
    CReadBudget ownBudget;
    if (!budget)
        budget = &ownBudget;
    auto group = std::make_unique<CIconGroup>();
    group->SetCursor(kind == EGroupKind::kCursor);
    std::vector<std::uint8_t> header;
    ReadStatus status = source.ReadBlock(0, kHeaderBytes, header);
    if (status == ReadStatus::kOk) {
        const std::uint32_t count = CByteReader(header).U16At(4);
        if (!budget->TakeSlots(count))
            return Finish(std::move(group), ReadStatus::kBadFormat, statusOut);
        group->Resize(count);
        // A directory cut short by the end of the file gives garbage entries: every slot stays empty.
        status = source.Has(kHeaderBytes, count * kEntryBytes) ? ReadIcoImages(source, count, *budget, *group, kind)
                                                               : ReadStatus::kBadFormat;
    }
    return Finish(std::move(group), status, statusOut);
}

std::unique_ptr<CIconGroup> ReadIcoFile(const TStdStr& path, ReadStatus* status, CReadBudget* budget,
                                        EGroupKind kind)
{
    CFileByteSource file;
    if (!file.Open(path)) {
        if (status)
            *status = ReadStatus::kIoError;
        return std::make_unique<CIconGroup>();
    }
    return ReadIcoBytes(file, status, budget, kind);
}

std::vector<std::uint8_t> BuildIcoFile(const CIconGroup& group)
{
    std::vector<const CIconImage*> images;
    for (std::uint32_t i = 0; i < group.GetImageCount(); ++i) {
        if (group.GetImage(i).HasHeader())
            images.push_back(&group.GetImage(i));
    }
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, group.IsCursor() ? 2 : 1);
    Put16(out, static_cast<std::uint32_t>(images.size()) & 0xFFFF);
    std::uint32_t offset = static_cast<std::uint32_t>(kHeaderBytes + kEntryBytes * images.size());
    for (const CIconImage* image : images) {
        const SImageEntry& entry = image->Entry();
        if (group.IsCursor()) {
            // As the source's directory has them. The byte count is the one it states, which
            // for a module counts the hotspot too: other tools write the same.
            out.push_back(entry.known ? entry.width : static_cast<std::uint8_t>(image->Width()));
            out.push_back(entry.known ? entry.height : static_cast<std::uint8_t>(image->Height()));
            out.push_back(0);
            out.push_back(0);
            Put16(out, entry.hotspotX);
            Put16(out, entry.hotspotY);
            Put32(out, entry.known ? entry.bytesInRes : image->Size());
        } else {
            // Planes and bit count as the source stores them (0 for an image without a
            // directory); the size and colour count come from the image itself.
            const std::uint32_t bits = image->BitsPerPixel();
            const bool fits = DirectorySize(image->Width()) != 0 && DirectorySize(image->Height()) != 0;
            out.push_back(fits ? DirectorySize(image->Width()) : 0);
            out.push_back(fits ? DirectorySize(image->Height()) : 0);
            out.push_back(static_cast<std::uint8_t>(image->HasHeader() && bits < 8 ? 1u << bits : 0));
            out.push_back(0);
            Put16(out, entry.planes);
            Put16(out, entry.bitCount);
            Put32(out, image->Size());
        }
        Put32(out, offset);
        offset += image->Size();
    }
    for (const CIconImage* image : images)
        out.insert(out.end(), image->Data(), image->Data() + image->Size());
    return out;
}

bool HasReadableImage(const CIconGroup& group)
{
    for (std::uint32_t i = 0; i < group.GetImageCount(); ++i) {
        if (group.GetImage(i).HasHeader())
            return true;
    }
    return false;
}

namespace {

// The temporary holding the bytes, or empty (with reason) when it cannot be written.
TStdStr WriteTemporary(const std::vector<std::uint8_t>& bytes, const TStdStr& path, bool toDisk, TStdStr* reason)
{
    const TStdStr temporary = TemporaryPathFor(path);
    if (!temporary.empty() && WriteWholeFile(temporary, bytes, toDisk))
        return temporary;
    if (!temporary.empty())
        std::remove(temporary.c_str());
    if (reason)
        *reason = "cannot be written";
    return TStdStr();
}

bool NothingToWrite(const CIconGroup& group, TStdStr* reason)
{
    if (HasReadableImage(group))
        return false;
    if (reason)
        *reason = "the group has no readable image";
    return true;
}

}  // namespace

bool WriteFileReplacing(const std::vector<std::uint8_t>& bytes, const TStdStr& path, TStdStr* reason)
{
    const TStdStr temporary = WriteTemporary(bytes, path, true, reason);
    if (temporary.empty())
        return false;
    if (MoveFileOver(temporary, path))
        return true;
    std::remove(temporary.c_str());
    if (reason)
        *reason = "cannot be written";
    return false;
}

bool WriteIcoFile(const CIconGroup& group, const TStdStr& path, TStdStr* reason)
{
    return !NothingToWrite(group, reason) && WriteFileReplacing(BuildIcoFile(group), path, reason);
}

CIcoFileBatch::~CIcoFileBatch()
{
    for (const auto& file : pending_)
        std::remove(file.first.c_str());
}

bool CIcoFileBatch::Add(const CIconGroup& group, const TStdStr& path, TStdStr* reason)
{
    return !NothingToWrite(group, reason) && AddBytes(BuildIcoFile(group), path, reason);
}

bool CIcoFileBatch::AddBytes(const std::vector<std::uint8_t>& bytes, const TStdStr& path, TStdStr* reason)
{
    const TStdStr temporary = WriteTemporary(bytes, path, false, reason);
    if (temporary.empty())
        return false;
    pending_.emplace_back(temporary, path);
    return true;
}

bool CIcoFileBatch::IsPending(const TStdStr& path) const
{
    return std::any_of(pending_.begin(), pending_.end(), [&](const auto& file) { return file.second == path; });
}

std::vector<TStdStr> CIcoFileBatch::Commit(std::vector<TStdStr>* failed)
{
    std::vector<TStdStr> temporaries, written;
    for (const auto& file : pending_)
        temporaries.push_back(file.first);
    // Nothing is moved unless every byte is on the disk: a power cut leaves old files or new ones.
    const bool flushed = FlushFilesToDisk(temporaries);
    std::vector<TStdStr> folders;
    for (const auto& [temporary, target] : pending_) {
        if (flushed && RenameOver(temporary, target)) {
            written.push_back(target);
            if (std::find(folders.begin(), folders.end(), FolderOf(target)) == folders.end())
                folders.push_back(FolderOf(target));
            continue;
        }
        std::remove(temporary.c_str());
        if (failed)
            failed->push_back(target);
    }
    for (const TStdStr& folder : folders)
        FlushFolder(folder);
    pending_.clear();
    return written;
}

}  // namespace tw
