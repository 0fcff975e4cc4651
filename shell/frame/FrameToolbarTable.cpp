/*
 * Holds the fixed button table that toolbar slots index, and converts slots and style to and from
 * their settings values. The saved order stores command identifiers rather than table indices, and
 * FindButton maps them back, so a stored value depends only on the commands. DecodeButtonOrder and
 * DecodeToolbarStyle accept any stored value and fall back to defaults for anything unusable.
 */
#include "shell/frame/FrameToolbarTable.h"

#include <set>

#include "resources/resource.h"

namespace tw {
namespace frame {

// clang-format off
const std::array<ToolbarButtonEntry, kStandardButtonCount> kStandardButtons = {{
    {0, ID_EXTRACT_FILE, false, true, true},
    {4, ID_EXTRACT_FOLDER, false, true, true},
    {-1, 0, false, true, false},
    {1, ID_EXPORT, false, true, false},
    {2, ID_COPY_TO_CLIPBOARD, false, true, false},
    {-1, 0, false, true, false},
    {3, ID_LOCATE, false, true, true},
    {-1, 0, false, true, false},
    {5, ID_OPTIONS, false, true, false},
    {6, ID_HELP_MANUAL, false, true, false},
    {8, ID_TOOLS_DROPDOWN, true, false, false},  // the external tools menu
    {-1, 0, false, true, false},
    {7, ID_APP_ABOUT, false, true, false},
    {9, ID_APP_EXIT, false, true, false},
}};
// clang-format on

std::vector<int> DefaultButtonOrder()
{
    // Table separators (command 0) become kSeparatorSlot; entries with onByDefault false are
    // skipped, which in this table is only the tools drop-down at index 10.
    std::vector<int> slots;
    for (std::size_t i = 0; i < kStandardButtons.size(); ++i) {
        const ToolbarButtonEntry& entry = kStandardButtons[i];
        if (!entry.onByDefault)
            continue;
        slots.push_back(entry.command == 0 ? kSeparatorSlot : static_cast<int>(i));
    }
    return slots;
}

int FindButton(std::uint32_t command)
{
    // Without this test, command 0 would match the first separator at index 2.
    if (command == 0)
        return -1;
    for (std::size_t i = 0; i < kStandardButtons.size(); ++i) {
        if (kStandardButtons[i].command == command)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::uint8_t> EncodeButtonOrder(const std::vector<int>& slots)
{
    std::vector<std::uint8_t> value;
    for (int slot : slots) {
        // Separators and out-of-range slots both encode as 0 and read back as separators. For
        // example, slots {0, -1, 3} give ID_EXTRACT_FILE, then 0, then ID_EXPORT, four bytes each.
        std::uint32_t command = slot >= 0 && slot < static_cast<int>(kStandardButtons.size())
                                    ? kStandardButtons[static_cast<std::size_t>(slot)].command
                                    : 0;
        for (int shift = 0; shift < 32; shift += 8)
            value.push_back(static_cast<std::uint8_t>(command >> shift));
    }
    return value;
}

std::vector<int> DecodeButtonOrder(const std::vector<std::uint8_t>& value)
{
    // A 6-byte value, for example, is not made of whole numbers and gives the default.
    if (value.empty() || value.size() % 4 != 0)
        return DefaultButtonOrder();
    std::vector<int> slots;
    std::set<int> seen;
    bool anyButton = false;
    for (std::size_t at = 0; at < value.size(); at += 4) {
        std::uint32_t command = static_cast<std::uint32_t>(value[at]) | static_cast<std::uint32_t>(value[at + 1]) << 8 |
                                static_cast<std::uint32_t>(value[at + 2]) << 16 |
                                static_cast<std::uint32_t>(value[at + 3]) << 24;
        // Separators are kept even when repeated, but they do not count as a button for the
        // anyButton test.
        if (command == 0) {
            slots.push_back(kSeparatorSlot);
            continue;
        }
        int index = FindButton(command);
        // The first occurrence of a command keeps its position; later repeats and commands missing
        // from the table are dropped.
        if (index < 0 || !seen.insert(index).second)
            continue;
        slots.push_back(index);
        anyButton = true;
    }
    // A value holding only separators or unknown commands yields the default order rather than an
    // empty toolbar.
    return anyButton ? slots : DefaultButtonOrder();
}

ToolbarStyle DecodeToolbarStyle(std::uint32_t value)
{
    ToolbarStyle style;
    // 0x10002 gives selective text with large icons; 0x5 gives kNone, because 5 > 2, with small
    // icons, because the high word is 0.
    std::uint16_t text = static_cast<std::uint16_t>(value & 0xFFFF);
    style.text = text <= 2 ? static_cast<TextOption>(text) : TextOption::kNone;
    style.icons = (value >> 16) == 1 ? IconOption::kLarge : IconOption::kSmall;
    return style;
}

std::uint32_t EncodeToolbarStyle(const ToolbarStyle& style)
{
    // The inverse of the decode for valid styles: kNone with kLarge encodes to 0x10000, which is
    // kDefaultToolbarStyle.
    return static_cast<std::uint32_t>(style.text) | static_cast<std::uint32_t>(style.icons) << 16;
}

}  // namespace frame
}  // namespace tw
