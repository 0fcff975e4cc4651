// What the user chose to find among the listed icons: distinct icons only, a search text and
// a size. Kept in the settings ("Settings\DistinctIcons", "SearchText", "SizeFilter"), so a
// restart shows the same choice; a value that is not one the window can offer reads as the
// default, and the value is written back sound at close.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/core/StdStr.h"

namespace tw {

class SettingsStore;

namespace find {

// The sizes the size filter offers, 0 for any size; the order of the drop-down.
constexpr std::array<std::int32_t, 8> kSizeChoices = {0, 16, 24, 32, 48, 64, 128, 256};
// The most bytes the search box takes.
constexpr std::size_t kSearchMax = 255;

constexpr const char kDistinctIcons[] = "DistinctIcons";
constexpr const char kSearchText[] = "SearchText";
constexpr const char kSizeFilter[] = "SizeFilter";

}  // namespace find

struct SFindChoice {
    bool distinct = false;
    TStdStr search;
    std::int32_t size = 0;  // one of find::kSizeChoices

    bool operator==(const SFindChoice& other) const
    {
        return distinct == other.distinct && search == other.search && size == other.size;
    }
    bool operator!=(const SFindChoice& other) const { return !(*this == other); }
};

// The position of size in find::kSizeChoices; 0 (any size) for a size not offered.
std::size_t SizeChoiceIndex(std::int32_t size);

// A search text the box can hold: shorter than find::kSearchMax and free of control
// characters; anything else is no search.
TStdStr SoundSearchText(const TStdStr& text);

SFindChoice LoadFindChoice(SettingsStore* store);
void SaveFindChoice(SettingsStore* store, const SFindChoice& choice);

}  // namespace tw
