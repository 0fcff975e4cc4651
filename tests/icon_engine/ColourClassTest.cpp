/*
 * Checks how icon groups are sorted into colour classes, how a class filter accepts a group, how
 * an image's label is formatted and translated, and which image of a group is chosen for display.
 * Bitmap and Png wrap fixture bytes of one square image in a CIconImage, and GroupOf pushes them
 * in argument order, so the slot numbers expected below follow that order. The label test installs
 * a local translator and unsets it before returning.
 */
#include "framework/core/Translation.h"
#include "icon_engine/ColourClass.h"
#include "tests/support/IconFixtures.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using twtest::Bytes;

CIconImage Bitmap(std::int32_t size, std::uint16_t bits, std::uint8_t seed = 0)
{
    const Bytes b = twtest::MakeBitmapImage(size, size, bits, seed);
    return CIconImage(b.data(), static_cast<std::uint32_t>(b.size()));
}

CIconImage Png(std::uint32_t size, std::uint8_t colourType = 6)
{
    const Bytes b = twtest::MakePngImage(size, size, 8, colourType);
    return CIconImage(b.data(), static_cast<std::uint32_t>(b.size()));
}

CIconGroup GroupOf(std::initializer_list<CIconImage> images)
{
    CIconGroup group;
    for (const CIconImage& image : images)
        group.PushBack(image);
    return group;
}

TEST(ColourClass, EachDepthHasItsClass)
{
    const struct {
        std::uint16_t bits;
        ColourClassMask mask;
    } cases[] = {{32, kClassWinXP}, {24, kClass16M}, {8, kClass256}, {4, kClass16},
                 {2, kClass4},      {1, kClassMono}, {16, 0},       {0, kClassWinXP}};
    for (const auto& c : cases)
        EXPECT_EQ(GetColourClasses(GroupOf({Bitmap(32, c.bits)})), c.mask) << c.bits;
    const struct {
        std::uint8_t colourType;
        ColourClassMask mask;
    } pngCases[] = {{6, kClassWinXP}, {4, kClassWinXP}, {2, kClass16M}, {3, kClass256}, {1, 0}, {5, 0}, {7, 0}};
    for (const auto& c : pngCases)
        EXPECT_EQ(GetColourClasses(GroupOf({Png(256, c.colourType)})), c.mask) << int{c.colourType};
}

TEST(ColourClass, FilterNeedsAClassifiedImage)
{
    const CIconGroup mixed = GroupOf({Bitmap(32, 32), Bitmap(32, 1)});
    // The group's mask covers both of its depths, so it passes the mono filter but not the
    // 256-colour one.
    EXPECT_EQ(GetColourClasses(mixed), 0x41u);
    EXPECT_TRUE(PassesColourFilter(mixed, kClassMono));
    EXPECT_FALSE(PassesColourFilter(mixed, kClass256));

    const CIconGroup highColour = GroupOf({Bitmap(32, 16)});
    // A group whose only image has no class passes no filter, not even kClassAll.
    EXPECT_EQ(GetColourClasses(highColour), 0u);
    EXPECT_FALSE(PassesColourFilter(highColour, kClassAll));

    CIconGroup withEmptySlot = GroupOf({Bitmap(32, 4)});
    // Growing the group leaves an empty second slot, which adds no class.
    withEmptySlot.Resize(2);
    EXPECT_EQ(GetColourClasses(withEmptySlot), kClass16);
    EXPECT_EQ(GetColourClasses(CIconGroup()), 0u);
}

class CMonoTranslator : public ITranslator {
public:
    // Any text but "Mono" becomes "?", so a label showing "?" would reveal another term sent
    // through the translator.
    TStdStr Translate(const TStdStr& text) const override { return text == "Mono" ? "Einfarbig" : "?"; }
};

TEST(ColourClass, ImageLabels)
{
    EXPECT_EQ(FormatImageLabel(Bitmap(48, 32)), "48x48 - Win XP");
    EXPECT_EQ(FormatImageLabel(Bitmap(32, 24)), "32x32 - 16.8M");
    EXPECT_EQ(FormatImageLabel(Bitmap(32, 8)), "32x32 - 256");
    EXPECT_EQ(FormatImageLabel(Bitmap(16, 4)), "16x16 - 16");
    EXPECT_EQ(FormatImageLabel(Bitmap(32, 16)), "32x32 - 65536");
    EXPECT_EQ(FormatImageLabel(Bitmap(32, 1)), "32x32 - Mono");
    EXPECT_EQ(FormatImageLabel(Png(256)), "256x256 - Win XP");

    const CMonoTranslator translator;
    // The translator is a local object, so it is unset again before the test returns.
    SetTranslator(&translator);
    EXPECT_EQ(FormatImageLabel(Bitmap(32, 1)), "32x32 - Einfarbig");
    EXPECT_EQ(FormatImageLabel(Bitmap(32, 32)), "32x32 - Win XP");  // only "Mono" is translated
    SetTranslator(nullptr);
}

TEST(ColourClass, DisplayImageChoice)
{
    const struct {
        const char* what;
        CIconGroup group;
        std::optional<std::uint32_t> chosen;
    } cases[] = {
        {"32-pixel width beats a wider, deeper image", GroupOf({Bitmap(32, 4), Bitmap(48, 32)}), 0},
        {"deeper image of the same width", GroupOf({Bitmap(32, 8), Bitmap(32, 32)}), 1},
        {"identical images: the first", GroupOf({Bitmap(32, 8), Bitmap(32, 8)}), 0},
        {"narrow images: the deeper", GroupOf({Bitmap(16, 4), Bitmap(24, 8)}), 1},
        {"narrow images of equal depth: the first", GroupOf({Bitmap(24, 8), Bitmap(16, 8)}), 0},
        {"wider beats narrower", GroupOf({Bitmap(16, 32), Bitmap(256, 4)}), 1},
        {"PNG counts as wider", GroupOf({Bitmap(16, 32), Png(256)}), 1},
        {"one image", GroupOf({Bitmap(16, 1)}), 0},
        {"no images", CIconGroup(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseDisplayImage(c.group), c.chosen) << c.what;

    CIconGroup holes;
    // Resize leaves every slot empty; only the filled slot 1 may be chosen, and once the group is
    // cut back to slot 0 nothing is left to choose.
    holes.Resize(3);
    holes.GetImage(1) = Bitmap(16, 4);
    EXPECT_EQ(ChooseDisplayImage(holes), 1u) << "empty slots are never chosen";
    holes.Resize(1);
    EXPECT_EQ(ChooseDisplayImage(holes), std::nullopt);
}

}  // namespace
}  // namespace tw
