// The find choice comes back from the settings as it was kept; values the window cannot
// offer read as the default and are written back sound.
#include <gtest/gtest.h>

#include "shell/find/FindChoice.h"
#include "shell/settings/MemorySettingsStore.h"

namespace {

TEST(FindChoice, KeptChoicesComeBackAndDamagedOnesReadAsTheDefault)
{
    tw::MemorySettingsStore store;
    EXPECT_EQ(tw::LoadFindChoice(&store), tw::SFindChoice());

    tw::SFindChoice kept;
    kept.distinct = true;
    kept.search = "shell32 - 4";
    kept.size = 48;
    tw::SaveFindChoice(&store, kept);
    EXPECT_EQ(tw::LoadFindChoice(&store), kept);

    const struct {
        std::uint32_t distinct;
        std::string search;
        std::uint32_t size;
        tw::SFindChoice read;
    } rows[] = {
        {2, "ok", 17, {false, "ok", 0}},                         // neither 0 nor 1; a size not offered
        {1, std::string(256, 'a'), 0xFFFFFFFF, {true, "", 0}},   // longer than the box takes
        {0, "line\nbreak", 256, {false, "", 256}},               // a control character
        {0, std::string(255, 'b'), 16, {false, std::string(255, 'b'), 16}},
    };
    for (const auto& row : rows) {
        store.SetInt("Settings", "DistinctIcons", row.distinct);
        store.SetString("Settings", "SearchText", row.search.c_str());
        store.SetInt("Settings", "SizeFilter", row.size);
        const tw::SFindChoice read = tw::LoadFindChoice(&store);
        EXPECT_EQ(read, row.read) << row.search.substr(0, 12) << " " << row.size;
        tw::SaveFindChoice(&store, read);
        EXPECT_EQ(store.GetInt("Settings", "SizeFilter", 99), static_cast<std::uint32_t>(row.read.size));
    }
    EXPECT_EQ(tw::LoadFindChoice(nullptr), tw::SFindChoice());
}

}  // namespace
