/*
 * Gives each view record an image-list slot when it is first drawn, ordered most recently drawn
 * first; at capacity_ the oldest record's slot is reused. Sources opened for reading stay in open_
 * until the outermost CSession ends. Failed records stay in failed_ until Clear.
 */
#include "extraction/IconCache_win.h"

#include "icon_engine/win/IconRender_win.h"

namespace tw {
namespace {

// Group lists kept for files whose items were drawn lately; a screen rarely shows more files.
constexpr std::size_t kKeptInfos = 8;

}  // namespace

bool CIconCache::Create(int cx, int cy)
{
    images_.Reset(ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 64, 64));
    // A new image list holds none of the old slots, so every record map is cleared with it.
    Clear();
    return static_cast<bool>(images_);
}

void CIconCache::Clear()
{
    slots_.clear();
    uses_.clear();
    freeSlots_.clear();
    failed_.clear();
    infos_.clear();
    open_.clear();
    if (images_)
        ImageList_RemoveAll(images_.Get());
}

void CIconCache::KeepInfo(std::uint32_t fileIndex, std::shared_ptr<const CFileIconInfo> info)
{
    infos_.emplace_front(fileIndex, std::move(info));
    if (infos_.size() > kKeptInfos)
        infos_.pop_back();
}

const CGroupSource& CIconCache::Source(std::uint32_t fileIndex)
{
    for (const auto& open : open_) {
        if (open.first == fileIndex)
            return *open.second;
    }
    std::shared_ptr<const CFileIconInfo> info;
    for (auto it = infos_.begin(); it != infos_.end(); ++it) {
        if (it->first == fileIndex) {
            info = it->second;
            infos_.splice(infos_.begin(), infos_, it);
            break;
        }
    }
    if (!info) {
        info = std::make_shared<const CFileIconInfo>(CIconFileTable::Instance().Get(fileIndex));
        KeepInfo(fileIndex, info);
    }
    // Kept in open_ so that later reads in the same session reuse the opened file.
    open_.emplace_back(fileIndex, std::make_unique<CGroupSource>(std::move(info)));
    return *open_.back().second;
}

std::unique_ptr<CIconGroup> CIconCache::ReadGroup(const CIconList& list, std::size_t record)
{
    if (record >= list.size())
        return std::make_unique<CIconGroup>();
    // Without an outer paint session, this one closes the source right after the read.
    CSession session(*this);
    return Source(list[record].fileIndex).Read(list[record].groupIndex);
}

int CIconCache::TakeSlot()
{
    if (slots_.size() < capacity_) {
        // Below capacity with no freed slot, -1 makes ImageList_ReplaceIcon append a new image.
        if (freeSlots_.empty())
            return -1;  // the image list grows by one
        const int slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    // Full: the least recently drawn icon gives up its slot.
    const std::size_t oldest = uses_.back();
    const int slot = slots_.at(oldest).slot;
    slots_.erase(oldest);
    uses_.pop_back();
    return slot;
}

int CIconCache::Slot(const CIconList& list, std::size_t record)
{
    if (!images_ || record >= list.size() || failed_.count(record))
        return kNoIcon;
    const auto found = slots_.find(record);
    if (found != slots_.end()) {
        // A cached record moves to the front of uses_ in constant time through its stored
        // iterator.
        uses_.splice(uses_.begin(), uses_, found->second.use);
        return found->second.slot;
    }
    const CIconHandle icon = MakeDisplayIcon(*ReadGroup(list, record));
    if (!icon) {
        failed_.insert(record);
        return kNoIcon;
    }
    const int wanted = TakeSlot();
    const int slot = ImageList_ReplaceIcon(images_.Get(), wanted, icon.Get());
    if (slot < 0) {
        // A slot that was taken but not filled goes back to freeSlots_ for the next icon.
        if (wanted >= 0)
            freeSlots_.push_back(wanted);
        failed_.insert(record);
        return kNoIcon;
    }
    uses_.push_front(record);
    slots_.emplace(record, SEntry{slot, uses_.begin()});
    return slot;
}

}  // namespace tw
