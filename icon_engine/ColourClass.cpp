/*
 * Sorts images into colour classes by colour count and ORs those classes over a group for the
 * extraction filters. It also formats the size and depth label of an image and picks the image
 * that stands for a group by a width-then-depth score.
 */
#include "icon_engine/ColourClass.h"

#include "framework/core/Translation.h"

namespace tw {

ColourClassMask GetColourClass(const CIconImage& image)
{
    if (!image.HasHeader())
        return 0;
    switch (image.ColorCount()) {
    // A colour count of 1 marks a 32-bit image, the Win XP class.
    case 1: return kClassWinXP;
    case 2: return kClassMono;
    case 4: return kClass4;
    case 16: return kClass16;
    case 256: return kClass256;
    case 16777216: return kClass16M;
    // Any other count, such as that of a 16-bit image, has no class.
    default: return 0;
    }
}

ColourClassMask GetColourClasses(const CIconGroup& group)
{
    ColourClassMask mask = 0;
    for (std::uint32_t i = 0; i < group.GetImageCount(); ++i)
        mask |= GetColourClass(group.GetImage(i));
    return mask;
}

bool PassesColourFilter(const CIconGroup& group, ColourClassMask mask)
{
    return (mask & GetColourClasses(group)) != 0;
}

TStdStr FormatImageLabel(const CIconImage& image)
{
    if (!image.HasHeader())
        return TStdStr();
    // The size and the colour count are printed as unsigned numbers.
    TStdStr label = std::to_string(static_cast<std::uint32_t>(image.Width())) + "x" +
                    std::to_string(static_cast<std::uint32_t>(image.Height())) + " - ";
    const std::uint32_t colours = image.ColorCount();
    switch (colours) {
    case 1: return label + "Win XP";
    case 2: return label + Translate("Mono");
    case 16777216: return label + "16.8M";
    default: return label + std::to_string(colours);
    }
}

std::optional<std::uint32_t> ChooseDisplayImage(const CIconGroup& group)
{
    // Width decides first (32 pixels is the view's own size, larger shrinks better than
    // smaller grows), depth within the same band; equal scores keep the earlier image.
    std::optional<std::uint32_t> best;
    // Starting at -1 lets the first image with a header win even with a score of 0.
    std::int64_t bestScore = -1;
    for (std::uint32_t i = 0; i < group.GetImageCount(); ++i) {
        const CIconImage& image = group.GetImage(i);
        if (!image.HasHeader())
            continue;
        const std::int32_t width = image.Width();
        // For example, a 32-pixel 8-bit image scores 208 and a 48-pixel 32-bit image scores 132.
        // Bit counts stay below 100, so any 32-pixel image beats any larger one, and a larger one
        // beats any smaller one.
        const std::int64_t score = (width == 32 ? 200 : width > 32 ? 100 : 0) + std::int64_t{image.BitCount()};
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

}  // namespace tw
