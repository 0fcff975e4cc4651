// The frame's portable tables and records: toolbar style and button order, placement and
// band records.
#include <gtest/gtest.h>

#include "shell/frame/FrameRecords.h"
#include "shell/frame/FrameToolbarTable.h"

namespace {

namespace frame = tw::frame;

// Writes each value as four little-endian bytes, low byte first: 0x10002 becomes 02 00 01 00.
std::vector<std::uint8_t> Numbers(std::initializer_list<std::uint32_t> values)
{
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t v : values)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    return bytes;
}

// FindButton gives a command's index in the table, and -1 for any command it lacks, zero included.
TEST(FrameToolbarTable, HoldsFourteenEntriesWithOneOptionalDropDown)
{
    ASSERT_EQ(frame::kStandardButtons.size(), 14u);
    EXPECT_EQ(frame::kStandardButtons[10].command, 32103u);
    EXPECT_TRUE(frame::kStandardButtons[10].wholeDropDown);
    EXPECT_FALSE(frame::kStandardButtons[10].onByDefault);
    std::vector<int> order = frame::DefaultButtonOrder();
    EXPECT_EQ(order.size(), 13u);
    EXPECT_EQ(frame::FindButton(57665), 13);
    EXPECT_EQ(frame::FindButton(0), -1);
    EXPECT_EQ(frame::FindButton(1234), -1);
}

// As the rows show, the low half picks the text option: 0 is none, 1 is labels, 2 is selective,
// and any other value reads as none. The high half gives large icons only when it is exactly 1.
// Encoding writes 0x10000 for large icons and nothing for small ones.
TEST(FrameToolbarTable, StyleValue)
{
    struct {
        std::uint32_t value;
        frame::TextOption text;
        frame::IconOption icons;
    } const rows[] = {
        {0x10000, frame::TextOption::kNone, frame::IconOption::kLarge},
        {0x10001, frame::TextOption::kLabels, frame::IconOption::kLarge},
        {0x00002, frame::TextOption::kSelective, frame::IconOption::kSmall},
        {0x20001, frame::TextOption::kLabels, frame::IconOption::kSmall},
        {0x10007, frame::TextOption::kNone, frame::IconOption::kLarge},
        {0xFFFFFFFF, frame::TextOption::kNone, frame::IconOption::kSmall},
    };
    for (const auto& row : rows) {
        frame::ToolbarStyle style = frame::DecodeToolbarStyle(row.value);
        EXPECT_EQ(style.text, row.text) << std::hex << row.value;
        EXPECT_EQ(style.icons, row.icons) << std::hex << row.value;
    }
    EXPECT_EQ(frame::EncodeToolbarStyle({frame::TextOption::kSelective, frame::IconOption::kLarge}), 0x10002u);
    EXPECT_EQ(frame::EncodeToolbarStyle({frame::TextOption::kLabels, frame::IconOption::kSmall}), 0x1u);
}

TEST(FrameToolbarTable, ButtonOrderRoundTripsAndRejectsNonsense)
{
    // Each slot is written as its command and a separator as 0; decoding maps the commands back to
    // table indexes.
    std::vector<int> order = {12, frame::kSeparatorSlot, 0, 10};
    EXPECT_EQ(frame::EncodeButtonOrder(order), Numbers({57664, 0, 57601, 32103}));
    EXPECT_EQ(frame::DecodeButtonOrder(Numbers({57664, 0, 57601, 32103})), order);
    // Unknown commands and repeats are dropped.
    EXPECT_EQ(frame::DecodeButtonOrder(Numbers({57601, 999, 57601, 0, 57665})),
              (std::vector<int>{0, frame::kSeparatorSlot, 13}));
    // Each of these falls back to the default order: an empty value, a length that is not a
    // multiple of four, separators alone, or no command the table knows.
    const std::vector<std::uint8_t> defaults[] = {
        {},                          // empty
        {1, 2, 3},                   // not whole numbers
        Numbers({0, 0, 0}),          // separators only
        Numbers({12345, 54321}),     // no known button
    };
    for (const auto& value : defaults)
        EXPECT_EQ(frame::DecodeButtonOrder(value), frame::DefaultButtonOrder());
}

// The record is 44 bytes and its first byte holds that length. A different length byte, a longer
// value or an empty one reads as no record.
TEST(FrameRecords, PlacementParsesOnlyExactRecords)
{
    frame::PlacementRecord record;
    record.flags = 2;
    record.showCommand = 3;
    record.normal = {-10, 20, 630, 420};
    std::vector<std::uint8_t> value = frame::SerializePlacement(record);
    ASSERT_EQ(value.size(), 44u);
    auto parsed = frame::ParsePlacement(value);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->normal.left, -10);
    EXPECT_EQ(parsed->normal.bottom, 420);
    EXPECT_EQ(parsed->showCommand, 3u);

    std::vector<std::uint8_t> wrongLength = value;
    wrongLength[0] = 43;
    std::vector<std::uint8_t> longer = value;
    longer.push_back(0);
    EXPECT_FALSE(frame::ParsePlacement(wrongLength));
    EXPECT_FALSE(frame::ParsePlacement(longer));
    EXPECT_FALSE(frame::ParsePlacement({}));
}

// On a 1280 x 1024 screen, a rectangle counts only if it is non-empty and overlaps the screen by
// at least one pixel. An edge that merely touches, such as right 0, does not count, and extreme
// coordinates must not overflow.
TEST(FrameRecords, PlacementOnScreenRule)
{
    struct {
        frame::PlacementRect normal;
        bool onScreen;
    } const rows[] = {
        {{0, 0, 600, 400}, true},
        {{-500, -300, 1, 1}, true},            // one pixel inside
        {{1280, 0, 1900, 400}, false},         // right of the screen
        {{-600, 0, 0, 400}, false},            // left of it
        {{100, 100, 100, 300}, false},         // empty
        {{500, 400, 100, 100}, false},         // inverted
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, true},
    };
    for (const auto& row : rows) {
        frame::PlacementRecord record;
        record.normal = row.normal;
        EXPECT_EQ(frame::PlacementIsOnScreen(record, 1280, 1024), row.onScreen)
            << row.normal.left << "," << row.normal.top << "," << row.normal.right << "," << row.normal.bottom;
    }
}

// Only a stored show command of 3 survives; every other value, 0 and out-of-range ones included,
// becomes 1. Restoring sets the flags to 2 whatever was stored, and saving sets them to 2 or 0
// from its second argument.
TEST(FrameRecords, PlacementShowCommands)
{
    struct {
        std::uint32_t stored;
        std::uint32_t restored;
    } const rows[] = {{0, 1}, {1, 1}, {2, 1}, {3, 3}, {6, 1}, {7, 1}, {11, 1}, {0xFFFFFFFF, 1}};
    for (const auto& row : rows) {
        frame::PlacementRecord record;
        record.showCommand = row.stored;
        record.flags = 0xFF;
        frame::PlacementRecord restored = frame::PlacementForRestore(record);
        EXPECT_EQ(restored.showCommand, row.restored) << row.stored;
        EXPECT_EQ(restored.flags, 2u);
        EXPECT_EQ(frame::PlacementForSave(record, false).showCommand, row.restored) << row.stored;
    }
    frame::PlacementRecord record;
    EXPECT_EQ(frame::PlacementForSave(record, true).flags, 2u);
    EXPECT_EQ(frame::PlacementForSave(record, false).flags, 0u);
}

// Band records are 80 bytes, with the size in the first byte. On reading, the width at bytes 44 to
// 47 and the ideal width at 68 to 71 are clamped: a negative value to 0 and an oversized one to
// kMaxBandWidth. A size byte or length other than 80 is rejected.
TEST(FrameRecords, BandRecordsReadOnlyTheirOwnFields)
{
    frame::BandRecord band;
    band.style = 0x1C4;
    band.width = 450;
    band.id = 60161;
    band.idealWidth = 300;
    std::vector<std::uint8_t> value = frame::SerializeBandRecord(band);
    ASSERT_EQ(value.size(), 80u);
    EXPECT_EQ(value[0], 80);
    EXPECT_EQ(value[4], 0x43);
    EXPECT_EQ(value[5], 0x03);
    auto parsed = frame::ParseBandRecord(value);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->id, 60161u);
    EXPECT_EQ(parsed->width, 450);
    EXPECT_EQ(parsed->style, 0x1C4u);

    std::vector<std::uint8_t> hostile = value;
    hostile[44] = 0xFF, hostile[45] = 0xFF, hostile[46] = 0xFF, hostile[47] = 0xFF;  // width -1
    hostile[68] = 0xFF, hostile[69] = 0xFF, hostile[70] = 0xFF, hostile[71] = 0x7F;  // huge ideal width
    parsed = frame::ParseBandRecord(hostile);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->width, 0);
    EXPECT_EQ(parsed->idealWidth, frame::kMaxBandWidth);

    std::vector<std::uint8_t> wrongSize = value;
    wrongSize[0] = 100;
    EXPECT_FALSE(frame::ParseBandRecord(wrongSize));
    value.resize(100);
    EXPECT_FALSE(frame::ParseBandRecord(value));
}

}  // namespace
