// The standard toolbar's fixed button table, its style value ("MainToolBarStyle") and the
// saved button order ("ToolBar"). Portable: the frame turns these into toolbar buttons.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tw {
namespace frame {

struct ToolbarButtonEntry {
    int image;              // index in the toolbar picture strip; -1 for a separator
    std::uint32_t command;  // 0 for a separator
    bool wholeDropDown;     // the button opens a menu (the external tools)
    bool onByDefault;       // on the toolbar unless the user removed it
    bool selectiveLabel;    // label shown in "Selective text on right" mode
};

constexpr std::size_t kStandardButtonCount = 14;
extern const std::array<ToolbarButtonEntry, kStandardButtonCount> kStandardButtons;

// A slot of the toolbar: an index into kStandardButtons, or kSeparatorSlot.
constexpr int kSeparatorSlot = -1;

// The slots of a toolbar that nobody customised.
std::vector<int> DefaultButtonOrder();

// The table index of a command's button, or -1.
int FindButton(std::uint32_t command);

// "ToolBar": each slot's command identifier as a little-endian 32-bit number, 0 for a
// separator.
std::vector<std::uint8_t> EncodeButtonOrder(const std::vector<int>& slots);
// Reads a saved order back. Unknown commands and repeats are dropped; a value that is
// empty, not made of whole numbers or names no button at all gives the default order.
std::vector<int> DecodeButtonOrder(const std::vector<std::uint8_t>& value);

enum class TextOption : std::uint16_t { kNone = 0, kLabels = 1, kSelective = 2 };
enum class IconOption : std::uint16_t { kSmall = 0, kLarge = 1 };

struct ToolbarStyle {
    TextOption text = TextOption::kNone;
    IconOption icons = IconOption::kLarge;
};

constexpr std::uint32_t kDefaultToolbarStyle = 0x10000;

// Low word the text option (an unknown one reads as kNone), high word the icon option
// (1 large, anything else small).
ToolbarStyle DecodeToolbarStyle(std::uint32_t value);
std::uint32_t EncodeToolbarStyle(const ToolbarStyle& style);

}  // namespace frame
}  // namespace tw
