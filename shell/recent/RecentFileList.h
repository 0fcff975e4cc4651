// The "Recent Files" list: paths from which icons were last extracted, most recent first
// in the menu. The list logic is portable; the registry and the menu stand behind the two
// small interfaces below (RecentFiles_win.h supplies the Win32 ones).
#pragma once

#include "framework/core/StdStr.h"
#include "resources/resource.h"
#include "shell/ProductIdentity.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tw {

// The values of the list's registry key ("Recent Document List").
class RecentFilesStorage {
public:
    virtual ~RecentFilesStorage() = default;
    // Opens the key; create makes missing keys. False when it cannot be opened.
    virtual bool Open(bool create) = 0;
    virtual bool ReadDword(const char* name, std::uint32_t& value) = 0;
    // Fails for values that do not fit maxBytes (including the NUL).
    virtual bool ReadString(const char* name, std::size_t maxBytes, TStdStr& value) = 0;
    virtual bool WriteDword(const char* name, std::uint32_t value) = 0;
    virtual bool WriteString(const char* name, const TStdStr& value) = 0;
    virtual bool DeleteValue(const char* name) = 0;
};

// The popup menu the list fills. Positions count from 0.
class RecentFilesMenu {
public:
    virtual ~RecentFilesMenu() = default;
    virtual int ItemCount() const = 0;
    virtual std::uint32_t ItemId(int position) const = 0;  // 0xFFFFFFFF for a popup
    virtual void DeleteById(std::uint32_t id) = 0;         // no-op when absent
    virtual void DeleteAt(int position) = 0;
    virtual void InsertAt(int position, std::uint32_t id, const TStdStr& text, bool grayed) = 0;
    // Text of the item with that id; false when there is none.
    virtual bool TextOf(std::uint32_t id, TStdStr& text) const = 0;
};

// Whether two paths name one entry. Paths compare without regard to letter case by the
// case rules of the active code page; the Win32 build supplies them (RecentFiles_win.h),
// the portable default folds ASCII letters only.
using PathEquality = std::function<bool(const TStdStr&, const TStdStr&)>;

class CRecentFileList {
public:
    static constexpr std::uint32_t kFirstId = ID_RECENT_FIRST;
    static constexpr std::uint32_t kLastId = ID_RECENT_LAST;
    static constexpr int kInitialMax = 4;
    static constexpr int kFrameMax = 10;  // what the main frame sets before loading
    static constexpr int kMinStored = 2;
    static constexpr int kMaxStored = 16;
    static constexpr std::size_t kMaxPath = 260;  // including the NUL
    static constexpr const char* kSubkey = "Recent Document List";
    static constexpr const char* kKeyPath = product::kRecentFilesKeyPath;
    static constexpr const char* kDefaultPlaceholder = "(empty)";

    // An empty function brings back the ASCII default.
    void SetPathEquality(PathEquality equality) { equality_ = std::move(equality); }

    void SetMaxEntries(int maxEntries);
    int MaxEntries() const { return max_; }
    // Oldest first.
    const std::vector<TStdStr>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }
    // k = 0 is the most recent; empty when there is no such entry.
    TStdStr EntryForId(std::uint32_t id) const;

    void SetPlaceholder(TStdStr text) { placeholder_ = std::move(text); }
    const TStdStr& Placeholder() const { return placeholder_; }
    // Takes the placeholder from the menu's item kFirstId, "(empty)" when it has none.
    void CapturePlaceholder(const RecentFilesMenu& menu);

    // False when the key or its count cannot be read; the list is then left as it was.
    bool Load(RecentFilesStorage& storage);
    bool Save(RecentFilesStorage& storage) const;

    // Makes path the most recent entry, dropping an entry of the same name (any case) and,
    // when full, the oldest. Empty paths and paths of kMaxPath bytes or more are ignored.
    void Add(const TStdStr& path);

    // The list side of a "Recent Files" command: extracts from the entry and moves it to
    // the top, or drops it when the extraction fails. False when the id names no entry
    // (the caller sounds the error beep).
    bool OnCommand(std::uint32_t id, const std::function<bool(const TStdStr&)>& extract);

    void UpdateMenu(RecentFilesMenu& menu) const;

    // "&%i %s" for the i-th most recent entry (i from 1).
    static TStdStr MenuText(int i, const TStdStr& path);

private:
    void Remove(std::size_t index);
    bool SamePath(const TStdStr& a, const TStdStr& b) const;

    std::vector<TStdStr> entries_;
    int max_ = kInitialMax;
    TStdStr placeholder_ = kDefaultPlaceholder;
    PathEquality equality_;
};

}  // namespace tw
