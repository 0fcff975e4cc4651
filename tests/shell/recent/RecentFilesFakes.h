// In-memory stand-ins for the recent-files list's registry key and popup menu.
#pragma once

#include "shell/recent/RecentFileList.h"

#include <map>
#include <string>
#include <vector>

namespace twtest {

// An in-memory key: exists says whether the key is there, and Open creates it only when asked, so
// a test can tell whether a load created anything. DWORD values and string values are kept in
// separate maps.
class FakeRecentStorage : public tw::RecentFilesStorage {
public:
    bool Open(bool create) override
    {
        if (!exists && create)
            exists = true;
        return exists;
    }
    bool ReadDword(const char* name, std::uint32_t& value) override
    {
        auto it = dwords.find(name);
        if (it == dwords.end())
            return false;
        value = it->second;
        return true;
    }
    bool ReadString(const char* name, std::size_t maxBytes, std::string& value) override
    {
        auto it = strings.find(name);
        // Refuses a value whose bytes plus a terminator exceed maxBytes, as a fixed buffer would:
        // a 259-character value needs 260.
        if (it == strings.end() || it->second.size() + 1 > maxBytes)
            return false;
        value = it->second;
        return true;
    }
    bool WriteDword(const char* name, std::uint32_t value) override
    {
        dwords[name] = value;
        return true;
    }
    bool WriteString(const char* name, const std::string& value) override
    {
        strings[name] = value;
        return true;
    }
    // Deletes string values only, and returns false when there was none.
    bool DeleteValue(const char* name) override { return strings.erase(name) > 0; }

    bool exists = false;
    std::map<std::string, std::uint32_t> dwords;
    std::map<std::string, std::string> strings;
};

class FakeMenu : public tw::RecentFilesMenu {
public:
    // One menu entry; separators use id 0.
    struct Item {
        std::uint32_t id;
        std::string text;
        bool grayed;
    };
    int ItemCount() const override { return static_cast<int>(items.size()); }
    std::uint32_t ItemId(int position) const override { return items[static_cast<std::size_t>(position)].id; }
    // Removes only the first item with the id; an unknown id does nothing.
    void DeleteById(std::uint32_t id) override
    {
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (it->id == id) {
                items.erase(it);
                return;
            }
        }
    }
    void DeleteAt(int position) override
    {
        // Positions outside the list are ignored.
        if (position >= 0 && position < ItemCount())
            items.erase(items.begin() + position);
    }
    void InsertAt(int position, std::uint32_t id, const std::string& text, bool grayed) override
    {
        // A position past the end is clamped, so the item is appended.
        items.insert(items.begin() + std::min(position, ItemCount()), Item{id, text, grayed});
    }
    bool TextOf(std::uint32_t id, std::string& text) const override
    {
        for (const auto& item : items) {
            if (item.id == id) {
                text = item.text;
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& item : items)
            texts.push_back(item.text);
        return texts;
    }

    std::vector<Item> items;
};

}  // namespace twtest
