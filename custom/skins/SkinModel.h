// A skin as the program understands it: the element tree read from a skin.xml, the value
// formats of its attributes, and the frame description (WindowSkin) of one window kind.
// Portable: the XML document object fills a SkinElement tree on Windows, tests build one
// in code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "framework/core/StdStr.h"

namespace tw {

// One element of skin.xml: its name, attributes in document order and child elements.
struct SkinElement {
    TStdStr name;
    std::vector<std::pair<TStdStr, TStdStr>> attributes;
    std::vector<SkinElement> children;

    // Exact (case-sensitive) lookups, as skin.xml names are matched; null when absent.
    const TStdStr* Attribute(const char* attribute) const;
    const SkinElement* Child(const char* element) const; // the first of that name
};

// A rectangle from left/top up to, not including, right/bottom.
struct SkinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const SkinRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

struct SkinColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const SkinColour& o) const { return red == o.red && green == o.green && blue == o.blue; }
};

// The pieces of the skin bitmap, in the order of their names ("IA": inactive window).
// clang-format off
enum SkinPart {
    kTopLeft, kTop, kTopRight, kTopLeftIA, kTopIA, kTopRightIA,
    kLeftTop, kLeft, kLeftBottom, kRightTop, kRight, kRightBottom,
    kBottomLeft, kBottom, kBottomRight,
    kSystem, kSystemHover, kSystemDown, kMinimise, kMinimiseHover, kMinimiseDown,
    kMaximise, kMaximiseHover, kMaximiseDown, kClose, kCloseHover, kCloseDown,
    kPartCount
};
// clang-format on

enum SkinAnchor { kAnchorIcon, kAnchorSystem, kAnchorMinimise, kAnchorMaximise, kAnchorClose, kAnchorCount };

enum class SkinAlign { kLeft, kCenter, kRight };
enum class ShapeType { kRectangle, kEllipse, kRoundRect };
enum class ShapeCombine { kNone, kAnd, kCopy, kDiff, kOr, kXor };

struct SkinShape {
    ShapeType type = ShapeType::kRectangle;
    bool hasRect = false;
    std::array<int, 4> rect = {0, 0, 0, 0}; // left, top, right, bottom as written
    int cornerWidth = 0;
    int cornerHeight = 0;
    ShapeCombine combine = ShapeCombine::kNone;
};

struct WindowSkin {
    struct Part {
        bool present = false;
        bool stretch = false;
        SkinRect source;
    };
    struct Anchor {
        bool present = false;
        SkinRect rect; // negative left / top count from the right / bottom edge
    };

    std::array<Part, kPartCount> parts;
    std::array<Anchor, kAnchorCount> anchors;

    bool hasCaption = false;
    SkinRect caption;
    TStdStr fontFace;  // empty: the system's caption font
    int fontSize = 13; // pixels, or tenths of a point when fontSizeInTenthPoints
    bool fontSizeInTenthPoints = false;
    int fontWeight = 700;
    SkinColour colour = {255, 255, 255};
    SkinColour inactiveColour = {128, 128, 128};
    std::optional<SkinColour> shadowColour;
    std::optional<SkinColour> outlineColour;
    bool caps = false;
    SkinAlign align = SkinAlign::kLeft;

    TStdStr imagePath;     // relative to the skin folder
    int imageResource = 0; // a bitmap resource of the program, when there is no path

    bool hasRegion = false;
    std::vector<SkinShape> shapes;

    std::array<int, 4> maximiseCrop = {-1, 0, -1, -1};
    std::optional<std::array<int, 4>> resizeBorder; // none: the system's sizing frame
    int minimumWidth = 0;
    int minimumHeight = 0;

    const Part& PartAt(SkinPart p) const { return parts[p]; }
};

struct SkinManifest {
    TStdStr author;
    TStdStr link;
    TStdStr email;
    TStdStr description;
    TStdStr version;
};

// Value formats of skin.xml; each returns nullopt for a value it does not accept.
std::optional<int> ParseSkinNumber(const TStdStr& text); // decimal, 0x hex, leading-0 octal
std::optional<std::vector<int>> ParseSkinNumbers(const TStdStr& text, size_t count);
std::optional<SkinRect> ParseSkinRect(const TStdStr& text);  // x, y, w, h
std::optional<SkinRect> ParseSkinPoint(const TStdStr& text); // x, y: an empty rectangle
std::optional<SkinColour> ParseSkinColour(const TStdStr& text);
std::optional<int> ParseFontWeight(const TStdStr& text);
int SkinPartIndex(const TStdStr& name);   // -1 for other names
int SkinAnchorIndex(const TStdStr& name); // -1 for other names

// The pixel height of the caption font at the screen's vertical resolution.
int CaptionFontHeight(const WindowSkin& skin, int dotsPerInch);

// The description of root/skin/windowSkins serving the window kind ("CMainWnd",
// "CDialog"); nullopt when none serves it.
std::optional<WindowSkin> ParseWindowSkin(const SkinElement& root, const char* kind);
SkinManifest ParseSkinManifest(const SkinElement& root);
// The menu bar's picture, relative to the skin folder; empty when there is none.
TStdStr ParseMenuBarWatermark(const SkinElement& root);

} // namespace tw
