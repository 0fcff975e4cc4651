// The two binary layout records the frame keeps in the settings: the window placement
// ("Placement", the 44-byte Win32 WINDOWPLACEMENT) and one rebar band per "band<i>" value
// (the 80-byte REBARBANDINFO of common controls 6 without the chevron fields). Both come
// back from the registry, which anyone can edit, so reading them checks every field the
// frame relies on and never hands stored pointers or handles to a control.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tw {
namespace frame {

struct PlacementRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct PlacementRecord {
    std::uint32_t flags = 0;
    std::uint32_t showCommand = 1;
    std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    PlacementRect normal;
};

constexpr std::uint32_t kPlacementSize = 44;
constexpr std::uint32_t kRestoreToMaximized = 2;  // WPF_RESTORETOMAXIMIZED
constexpr std::uint32_t kShowNormal = 1;          // SW_SHOWNORMAL
constexpr std::uint32_t kShowMaximized = 3;       // SW_SHOWMAXIMIZED

// The record when the value is exactly 44 bytes and its own length field says 44.
std::optional<PlacementRecord> ParsePlacement(const std::vector<std::uint8_t>& value);
std::vector<std::uint8_t> SerializePlacement(const PlacementRecord& record);

// True when the normal rectangle shares at least one pixel with the primary screen
// (0, 0, width, height). An empty or inverted rectangle never does.
bool PlacementIsOnScreen(const PlacementRecord& record, int screenWidth, int screenHeight);

// What may be applied: the window comes back maximised or normal, never hidden or
// minimised, whatever the stored show command says; of the flags only "restore to
// maximised" is kept.
PlacementRecord PlacementForRestore(const PlacementRecord& stored);

// What is saved on close: flags 2 when the window is maximised, else 0; the show command
// stays 3 when it is 3 and becomes 1 otherwise.
PlacementRecord PlacementForSave(const PlacementRecord& current, bool maximised);

struct BandRecord {
    std::uint32_t style = 0;
    std::uint32_t foreground = 0;
    std::uint32_t background = 0;
    std::int32_t width = 0;
    std::uint32_t id = 0;
    std::int32_t idealWidth = 0;
};

constexpr std::uint32_t kBandRecordSize = 80;
// RBBIM_STYLE | RBBIM_COLORS | RBBIM_SIZE | RBBIM_ID | RBBIM_IDEALSIZE
constexpr std::uint32_t kBandRecordMask = 0x343;

// The record when the value is exactly 80 bytes and its size field says 80; widths are
// clamped to 0..kMaxBandWidth. Only the fields of kBandRecordMask are read.
std::optional<BandRecord> ParseBandRecord(const std::vector<std::uint8_t>& value);
// The 80-byte value with size 80, mask 0x343 and every other field zero.
std::vector<std::uint8_t> SerializeBandRecord(const BandRecord& record);

constexpr std::int32_t kMaxBandWidth = 32767;

}  // namespace frame
}  // namespace tw
