#include "icon_engine/GroupSummary.h"

#include "icon_engine/Sha256.h"

namespace tw {

CGroupHash GroupContentHash(const CIconGroup& group)
{
    CSha256 sha;
    for (std::uint32_t i = 0; i < group.GetImageCount(); ++i) {
        const CIconImage& image = group.GetImage(i);
        const std::uint32_t size = image.Size();
        const std::uint8_t length[4] = {std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(size >> 16),
                                        std::uint8_t(size >> 24)};
        sha.Update(length, sizeof length);
        if (size != 0)
            sha.Update(image.Data(), size);
    }
    return sha.Finish();
}

TStdStr GroupHashText(const CGroupHash& hash)
{
    return CSha256::Hex(hash);
}

SizeClassMask SizeClassOf(std::int32_t edge)
{
    SizeClassMask bit = 1;
    for (std::int32_t size : kFilterSizes) {
        if (size == edge)
            return bit;
        bit <<= 1;
    }
    return 0;
}

SizeClassMask GetSizeClasses(const CIconGroup& group)
{
    SizeClassMask sizes = 0;
    for (std::uint32_t i = 0; i < group.GetImageCount(); ++i) {
        const CIconImage& image = group.GetImage(i);
        if (image.HasHeader() && image.Width() == image.Height())
            sizes |= SizeClassOf(image.Width());
    }
    return sizes;
}

SGroupSummary SummarizeGroup(const CIconGroup& group, bool withHash)
{
    SGroupSummary summary;
    if (withHash)
        summary.hash = GroupContentHash(group);
    summary.colours = GetColourClasses(group);
    summary.sizes = GetSizeClasses(group);
    return summary;
}

bool SGroupFilter::Passes(const SGroupSummary& summary) const
{
    if ((summary.colours & colours) == 0)
        return false;
    return size == 0 || (summary.sizes & SizeClassOf(size)) != 0;
}

}  // namespace tw
