/*
 * Works out a group's summary from its images. CGroupHasher::Hash feeds each slot's size, a
 * cursor's hotspot and the image's digest into SHA-256. ImageDigest caches digests keyed by the
 * address of a shared byte block, so images that several groups share are hashed once per hasher.
 * SizeClassOf and GetSizeClasses turn square image edges into filter bits, and
 * SGroupFilter::Passes tests a summary against the colour and size filters.
 */
#include "icon_engine/GroupSummary.h"

namespace tw {

CSha256::Digest CGroupHasher::ImageDigest(const CIconImage& image)
{
    const CImageBytes& bytes = image.Bytes();
    // An image without a shared block is hashed every time and never cached.
    if (bytes) {
        const auto found = known_.find(bytes.get());
        if (found != known_.end())
            return found->second.second;
    }
    CSha256 sha;
    sha.Update(image.Data(), image.Size());
    const CSha256::Digest digest = sha.Finish();
    // Holding the block keeps its address from being reused for other bytes.
    if (bytes && keptBytes_ + bytes->size() <= kKeptBytes) {
        keptBytes_ += bytes->size();
        known_.emplace(bytes.get(), std::make_pair(bytes, digest));
    }
    return digest;
}

CGroupHash CGroupHasher::Hash(const CIconGroup& group)
{
    CSha256 sha;
    // The prefix keeps a cursor from hashing like an icon with the same images.
    if (group.IsCursor())
        sha.Update("cur", 3);
    for (std::uint32_t i = 0; i < group.GetImageCount(); ++i) {
        const CIconImage& image = group.GetImage(i);
        const std::uint32_t size = image.Size();
        // A size of 0x1234 is fed as the bytes 34 12 00 00.
        const std::uint8_t length[4] = {std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(size >> 16),
                                        std::uint8_t(size >> 24)};
        sha.Update(length, sizeof length);
        if (group.IsCursor()) {
            const SImageEntry& entry = image.Entry();
            const std::uint8_t hotspot[4] = {std::uint8_t(entry.hotspotX), std::uint8_t(entry.hotspotX >> 8),
                                             std::uint8_t(entry.hotspotY), std::uint8_t(entry.hotspotY >> 8)};
            sha.Update(hotspot, sizeof hotspot);
        }
        const CSha256::Digest digest = ImageDigest(image);
        sha.Update(digest.data(), digest.size());
    }
    return sha.Finish();
}

CGroupHash GroupContentHash(const CIconGroup& group)
{
    return CGroupHasher().Hash(group);
}

TStdStr GroupHashText(const CGroupHash& hash)
{
    return CSha256::Hex(hash);
}

SizeClassMask SizeClassOf(std::int32_t edge)
{
    // Bits follow kFilterSizes: 16 gives 1, 32 gives 4, and an edge of 20 gives 0.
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
        // Only square images with a readable header count.
        if (image.HasHeader() && image.Width() == image.Height())
            sizes |= SizeClassOf(image.Width());
    }
    return sizes;
}

SGroupSummary SummarizeGroup(const CIconGroup& group, CGroupHasher* hasher)
{
    SGroupSummary summary;
    if (hasher)
        summary.hash = hasher->Hash(group);
    summary.colours = GetColourClasses(group);
    summary.sizes = GetSizeClasses(group);
    return summary;
}

bool SGroupFilter::Passes(const SGroupSummary& summary) const
{
    // A group without a classified image has colours 0 and fails any given mask.
    if (colours && (summary.colours & *colours) == 0)
        return false;
    // A size not in kFilterSizes maps to bit 0, so no group passes.
    return size == 0 || (summary.sizes & SizeClassOf(size)) != 0;
}

}  // namespace tw
