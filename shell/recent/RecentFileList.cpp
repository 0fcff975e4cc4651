#include "shell/recent/RecentFileList.h"

#include "framework/core/Translation.h"
#include "shell/TextCase.h"

#include <algorithm>

namespace tw {
namespace {
TStdStr DocumentName(int i)
{
    return "Document" + std::to_string(i);
}

const char kDocumentCount[] = "DocumentCount";
}  // namespace

void CRecentFileList::SetMaxEntries(int maxEntries)
{
    max_ = std::max(1, std::min(maxEntries, kMaxStored));
    while (entries_.size() > static_cast<std::size_t>(max_))
        entries_.erase(entries_.begin());
}

TStdStr CRecentFileList::EntryForId(std::uint32_t id) const
{
    if (id < kFirstId || id > kLastId)
        return TStdStr();
    const std::size_t k = id - kFirstId;
    return k < entries_.size() ? entries_[entries_.size() - 1 - k] : TStdStr();
}

void CRecentFileList::CapturePlaceholder(const RecentFilesMenu& menu)
{
    TStdStr text;
    placeholder_ = menu.TextOf(kFirstId, text) ? text.substr(0, kMaxPath - 1) : TStdStr(kDefaultPlaceholder);
}

bool CRecentFileList::Load(RecentFilesStorage& storage)
{
    if (!storage.Open(false))
        return false;
    std::uint32_t count = 0;
    if (!storage.ReadDword(kDocumentCount, count))
        return false;
    max_ = static_cast<int>(std::max<std::uint32_t>(kMinStored, std::min<std::uint32_t>(count, kMaxStored)));
    entries_.clear();
    for (int i = max_; i >= 1; --i) {
        TStdStr text;
        if (storage.ReadString(DocumentName(i).c_str(), kMaxPath, text))
            entries_.push_back(text);
    }
    return true;
}

bool CRecentFileList::Save(RecentFilesStorage& storage) const
{
    if (!storage.Open(true))
        return false;
    bool ok = storage.WriteDword(kDocumentCount, static_cast<std::uint32_t>(max_));
    const int n = static_cast<int>(entries_.size());
    for (int i = n; i >= 1; --i)
        ok = storage.WriteString(DocumentName(i).c_str(), entries_[static_cast<std::size_t>(n - i)]) && ok;
    // Up to the largest count a list can have, so that no stale entry comes back at the
    // next load when a full list of 16 shrinks.
    for (int i = n + 1; i <= kMaxStored; ++i)
        storage.DeleteValue(DocumentName(i).c_str());
    return ok;
}

bool CRecentFileList::SamePath(const TStdStr& a, const TStdStr& b) const
{
    return equality_ ? equality_(a, b) : EqualsNoCase(a, b);
}

void CRecentFileList::Add(const TStdStr& path)
{
    // A path cut to fit would name another file, and a longer one could not be loaded back.
    if (path.empty() || path.size() >= kMaxPath)
        return;
    const TStdStr& copy = path;
    auto same = std::find_if(entries_.begin(), entries_.end(), [&](const TStdStr& e) { return SamePath(e, copy); });
    if (same != entries_.end())
        entries_.erase(same);
    if (entries_.size() >= static_cast<std::size_t>(max_))
        entries_.erase(entries_.begin());
    entries_.push_back(copy);
}

void CRecentFileList::Remove(std::size_t index)
{
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool CRecentFileList::OnCommand(std::uint32_t id, const std::function<bool(const TStdStr&)>& extract)
{
    if (id < kFirstId || id > kLastId || id - kFirstId >= entries_.size())
        return false;
    const std::size_t index = entries_.size() - 1 - (id - kFirstId);
    const TStdStr path = entries_[index];
    const bool extracted = extract && extract(path);
    // The extraction may have added the path itself; look it up again before moving it.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const TStdStr& e) { return SamePath(e, path); });
    if (it != entries_.end())
        entries_.erase(it);
    if (extracted)
        entries_.push_back(path);
    return true;
}

TStdStr CRecentFileList::MenuText(int i, const TStdStr& path)
{
    return "&" + std::to_string(i) + " " + path;
}

void CRecentFileList::UpdateMenu(RecentFilesMenu& menu) const
{
    int p = -1;
    for (int i = 0, count = menu.ItemCount(); i < count; ++i) {
        if (menu.ItemId(i) == kFirstId) {
            p = i;
            break;
        }
    }
    if (p < 0)
        return;
    // Every id the list can ever use, not just up to the current maximum: a maximum that
    // shrank since the last update (a load, SetMaxEntries) must not leave stale items.
    for (int k = 1; k < kMaxStored; ++k)
        menu.DeleteById(kFirstId + static_cast<std::uint32_t>(k));
    int n = 0;
    if (entries_.empty()) {
        // The placeholder was taken from the menu before any translation.
        menu.InsertAt(p, kFirstId, Translate(placeholder_), true);
        n = 1;
    } else {
        n = static_cast<int>(entries_.size());
        for (int i = 1; i <= n; ++i)
            menu.InsertAt(p + i - 1, kFirstId + static_cast<std::uint32_t>(i - 1),
                          MenuText(i, entries_[static_cast<std::size_t>(n - i)]), false);
    }
    menu.DeleteAt(p + n);
}

}  // namespace tw
