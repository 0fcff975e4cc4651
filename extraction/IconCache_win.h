// The icons of the icon view, made when their items are drawn: one image list of at most a
// few thousand icons, the least recently drawn giving up its place, so that memory follows
// what the user sees and not what the folder holds. The files read to make them stay open
// while a session lives (one paint of the view) and are closed after it, so that the view
// never holds a file the user wants to replace or delete.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "extraction/GroupSource.h"
#include "extraction/IconList.h"
#include "framework/win/ImageRegistry.h"

namespace tw {

class CIconCache {
public:
    static constexpr std::size_t kCapacity = 2048;
    // The slot of a group whose icon the system cannot make: the item shows a blank picture.
    static constexpr int kNoIcon = I_IMAGENONE;

    explicit CIconCache(std::size_t capacity = kCapacity) : capacity_(capacity) {}
    CIconCache(const CIconCache&) = delete;
    CIconCache& operator=(const CIconCache&) = delete;

    // The image list, of icons cx by cy; false when the system gives none.
    bool Create(int cx, int cy);
    HIMAGELIST ImageList() const { return images_.Get(); }

    // The image-list slot of record's icon, made now when the list does not hold it.
    int Slot(const CIconList& list, std::size_t record);
    // The record's group read again from its file: never null.
    std::unique_ptr<CIconGroup> ReadGroup(const CIconList& list, std::size_t record);
    // A group list just read, kept for the first paint of the file's items.
    void KeepInfo(std::uint32_t fileIndex, std::shared_ptr<const CFileIconInfo> info);
    // Forgets every icon and every file (the records they belong to are gone).
    void Clear();
    // How many icons the image list holds.
    std::size_t IconCount() const { return slots_.size(); }

    // Files opened while a session lives stay open until the outermost session ends.
    class CSession {
    public:
        explicit CSession(CIconCache& cache) : cache_(cache) { ++cache_.sessions_; }
        CSession(const CSession&) = delete;
        CSession& operator=(const CSession&) = delete;
        ~CSession()
        {
            if (--cache_.sessions_ == 0)
                cache_.open_.clear();
        }

    private:
        CIconCache& cache_;
    };

private:
    struct SEntry {
        int slot;
        std::list<std::size_t>::iterator use;
    };
    const CGroupSource& Source(std::uint32_t fileIndex);
    int TakeSlot();

    std::size_t capacity_;
    CImageListOwner images_;
    std::unordered_map<std::size_t, SEntry> slots_;  // record -> slot
    std::list<std::size_t> uses_;                    // records, most recently drawn first
    std::vector<int> freeSlots_;
    std::unordered_set<std::size_t> failed_;  // records whose icon the system refused
    std::list<std::pair<std::uint32_t, std::shared_ptr<const CFileIconInfo>>> infos_;  // most recent first
    std::vector<std::pair<std::uint32_t, std::unique_ptr<CGroupSource>>> open_;
    int sessions_ = 0;
};

}  // namespace tw
