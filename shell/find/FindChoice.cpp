/*
 * Maps stored find choices to values the window can offer, on both loading and saving: a size not
 * in find::kSizeChoices falls back to 0 and an unsound search text becomes empty. A bad value read
 * at start therefore never goes back out.
 */
#include "shell/find/FindChoice.h"

#include <algorithm>

#include "shell/settings/SettingsStore.h"

namespace tw {

std::size_t SizeChoiceIndex(std::int32_t size)
{
    const auto at = std::find(find::kSizeChoices.begin(), find::kSizeChoices.end(), size);
    // For 48 the search stops at position 4; for 20 it reaches the end and gives 0, which means
    // any size.
    return at == find::kSizeChoices.end() ? 0 : static_cast<std::size_t>(at - find::kSizeChoices.begin());
}

TStdStr SoundSearchText(const TStdStr& text)
{
    if (text.size() > find::kSearchMax)
        return TStdStr();
    const bool control = std::any_of(text.begin(), text.end(), [](char c) {
        // The cast comes first so that bytes of 0x80 and up, which a signed char holds as
        // negative, are not taken for control characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    return control ? TStdStr() : text;
}

SFindChoice LoadFindChoice(SettingsStore* store)
{
    SFindChoice choice;
    if (!store)
        return choice;
    choice.distinct = store->GetInt(settings::kSettings, find::kDistinctIcons, 0) == 1;
    choice.search = SoundSearchText(store->GetString(settings::kSettings, find::kSearchText, ""));
    const auto size = static_cast<std::int32_t>(store->GetInt(settings::kSettings, find::kSizeFilter, 0));
    choice.size = find::kSizeChoices[SizeChoiceIndex(size)];
    return choice;
}

void SaveFindChoice(SettingsStore* store, const SFindChoice& choice)
{
    if (!store)
        return;
    store->SetInt(settings::kSettings, find::kDistinctIcons, choice.distinct ? 1 : 0);
    store->SetString(settings::kSettings, find::kSearchText, SoundSearchText(choice.search).c_str());
    store->SetInt(settings::kSettings, find::kSizeFilter,
                  static_cast<std::uint32_t>(find::kSizeChoices[SizeChoiceIndex(choice.size)]));
}

}  // namespace tw
