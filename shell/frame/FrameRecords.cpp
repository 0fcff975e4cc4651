/*
 * Converts the frame's two binary settings values between raw little-endian bytes and plain
 * records, and cleans the placement for use. Each parse function first checks that the value has
 * the exact expected size and that its own size field agrees, so every fixed-offset read stays
 * inside the buffer. Each serialize function writes that size field back, so its output parses
 * again. PlacementForRestore and PlacementForSave narrow the flags and the show command to the
 * values the frame accepts, and PlacementIsOnScreen tests the normal rectangle against the primary
 * screen.
 */
#include "shell/frame/FrameRecords.h"

#include <algorithm>

namespace tw {
namespace frame {
namespace {

// Reads four bytes with the lowest first: 2C 00 00 00 gives 44. There is no bounds check, so
// callers must keep at + 3 inside the vector; both parse functions guarantee this through their
// exact-size check.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Same bits read as signed: FF FF FF FF gives -1, which the clamping and screen tests below must
// cope with.
std::int32_t ReadI32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return static_cast<std::int32_t>(ReadU32(bytes, at));
}

// Writes the low byte first, mirroring ReadU32; the vector must already be large enough.
void WriteU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Field offsets of WINDOWPLACEMENT.
enum : std::size_t { kPlLength = 0, kPlFlags = 4, kPlShow = 8, kPlMin = 12, kPlMax = 20, kPlNormal = 28 };
// Field offsets of REBARBANDINFO.
enum : std::size_t {
    // The gaps between these offsets are fields that are never read, and SerializeBandRecord
    // leaves them zero.
    kRbSize = 0, kRbMask = 4, kRbStyle = 8, kRbFore = 12, kRbBack = 16, kRbWidth = 44, kRbId = 52, kRbIdeal = 68
};

// Keeps a stored width in 0..kMaxBandWidth: -5 becomes 0 and 40000 becomes 32767.
std::int32_t ClampWidth(std::int32_t width)
{
    return std::min(std::max(width, 0), kMaxBandWidth);
}

}  // namespace

std::optional<PlacementRecord> ParsePlacement(const std::vector<std::uint8_t>& value)
{
    // Both tests must pass. A 44-byte value whose length field holds any other number is rejected,
    // and so is a longer value whose length field says 44.
    if (value.size() != kPlacementSize || ReadU32(value, kPlLength) != kPlacementSize)
        return std::nullopt;
    PlacementRecord record;
    // Flags and the show command pass through unchecked here; PlacementForRestore narrows them
    // before use.
    record.flags = ReadU32(value, kPlFlags);
    record.showCommand = ReadU32(value, kPlShow);
    record.minX = ReadI32(value, kPlMin);
    record.minY = ReadI32(value, kPlMin + 4);
    record.maxX = ReadI32(value, kPlMax);
    record.maxY = ReadI32(value, kPlMax + 4);
    record.normal.left = ReadI32(value, kPlNormal);
    record.normal.top = ReadI32(value, kPlNormal + 4);
    record.normal.right = ReadI32(value, kPlNormal + 8);
    record.normal.bottom = ReadI32(value, kPlNormal + 12);
    return record;
}

std::vector<std::uint8_t> SerializePlacement(const PlacementRecord& record)
{
    std::vector<std::uint8_t> value(kPlacementSize);
    // The length field is always written, so ParsePlacement accepts every value produced here.
    WriteU32(value, kPlLength, kPlacementSize);
    WriteU32(value, kPlFlags, record.flags);
    WriteU32(value, kPlShow, record.showCommand);
    WriteU32(value, kPlMin, static_cast<std::uint32_t>(record.minX));
    WriteU32(value, kPlMin + 4, static_cast<std::uint32_t>(record.minY));
    WriteU32(value, kPlMax, static_cast<std::uint32_t>(record.maxX));
    WriteU32(value, kPlMax + 4, static_cast<std::uint32_t>(record.maxY));
    WriteU32(value, kPlNormal, static_cast<std::uint32_t>(record.normal.left));
    WriteU32(value, kPlNormal + 4, static_cast<std::uint32_t>(record.normal.top));
    WriteU32(value, kPlNormal + 8, static_cast<std::uint32_t>(record.normal.right));
    WriteU32(value, kPlNormal + 12, static_cast<std::uint32_t>(record.normal.bottom));
    return value;
}

bool PlacementIsOnScreen(const PlacementRecord& record, int screenWidth, int screenHeight)
{
    // Intersects the rectangle with (0, 0, width, height). On an 800 x 600 screen, (-100, 10, 50,
    // 300) clips to (0, 10, 50, 300) and is on screen; (900, 0, 1000, 100) clips to left 900,
    // right 800 and is off.
    const PlacementRect& r = record.normal;
    // 64-bit arithmetic: stored coordinates may be anything.
    std::int64_t left = std::max<std::int64_t>(r.left, 0);
    std::int64_t top = std::max<std::int64_t>(r.top, 0);
    std::int64_t right = std::min<std::int64_t>(r.right, screenWidth);
    std::int64_t bottom = std::min<std::int64_t>(r.bottom, screenHeight);
    return left < right && top < bottom;
}

PlacementRecord PlacementForRestore(const PlacementRecord& stored)
{
    PlacementRecord record = stored;
    // A mask, not an assignment: stored flags 3 become 2, and flags 1 become 0.
    record.flags &= kRestoreToMaximized;
    // Any show command other than 3 becomes 1.
    record.showCommand = stored.showCommand == kShowMaximized ? kShowMaximized : kShowNormal;
    return record;
}

PlacementRecord PlacementForSave(const PlacementRecord& current, bool maximised)
{
    PlacementRecord record = current;
    // The flags are replaced outright, not masked, so no other flag bit of the current placement
    // is saved.
    record.flags = maximised ? kRestoreToMaximized : 0;
    record.showCommand = current.showCommand == kShowMaximized ? kShowMaximized : kShowNormal;
    return record;
}

std::optional<BandRecord> ParseBandRecord(const std::vector<std::uint8_t>& value)
{
    // Same double check as ParsePlacement, here against the 80-byte size field; the stored mask
    // field is not consulted.
    if (value.size() != kBandRecordSize || ReadU32(value, kRbSize) != kBandRecordSize)
        return std::nullopt;
    BandRecord record;
    record.style = ReadU32(value, kRbStyle);
    record.foreground = ReadU32(value, kRbFore);
    record.background = ReadU32(value, kRbBack);
    // Widths from the value are clamped; style, colours and id are taken as stored.
    record.width = ClampWidth(ReadI32(value, kRbWidth));
    record.id = ReadU32(value, kRbId);
    record.idealWidth = ClampWidth(ReadI32(value, kRbIdeal));
    return record;
}

std::vector<std::uint8_t> SerializeBandRecord(const BandRecord& record)
{
    std::vector<std::uint8_t> value(kBandRecordSize);
    // The mask is always kBandRecordMask, whatever the source of the record.
    WriteU32(value, kRbSize, kBandRecordSize);
    WriteU32(value, kRbMask, kBandRecordMask);
    WriteU32(value, kRbStyle, record.style);
    WriteU32(value, kRbFore, record.foreground);
    WriteU32(value, kRbBack, record.background);
    WriteU32(value, kRbWidth, static_cast<std::uint32_t>(record.width));
    WriteU32(value, kRbId, record.id);
    WriteU32(value, kRbIdeal, static_cast<std::uint32_t>(record.idealWidth));
    return value;
}

}  // namespace frame
}  // namespace tw
