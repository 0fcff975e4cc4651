// Where the pieces of a skinned frame go for a window of a given size: the frame's
// thickness, the caption buttons, what a point of the frame is for, and the list of
// pieces the painter draws. Window coordinates: (0, 0) is the window's top-left corner.
#pragma once

#include <vector>

#include "custom/skins/SkinModel.h"

namespace tw {

struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The standard frame cannot be made smaller than this while a skin draws it.
constexpr int kMinTrackWidth = 320;
constexpr int kMinTrackHeight = 240;

// The frame around the client area: the Left and Right parts' widths, the tallest of the
// top row and of the bottom row (absent parts count 0).
FrameMargins SkinFrameMargins(const WindowSkin& skin);

// An anchor or caption-button rectangle placed on a window of width w and height h.
SkinRect PlaceAnchor(const SkinRect& anchor, int w, int h);

// The rectangle of a region shape on a window of width w and height h.
SkinRect PlaceShape(const SkinShape& shape, int w, int h);

// Whether a region whose bounding box is box leaves a window of width w and height h
// usable: the part within the window must be as tall as the caption row (at least one
// pixel) and half as wide as the window. Less would leave a window no one can see or reach.
bool ShapeLeavesWindowUsable(const WindowSkin& skin, const SkinRect& box, int w, int h);

// The smallest size the window can be dragged to: 320 x 240, raised to the skin's
// minimumSize, but never beyond the work area (a window larger than the screen could not
// be placed on it).
struct TrackSize {
    int width;
    int height;
};
TrackSize MinimumTrackSize(const WindowSkin& skin, int workWidth, int workHeight);

enum class FrameHit {
    kSystemMenu,
    kMinimise,
    kMaximise,
    kClose,
    kTopLeft,
    kTop,
    kTopRight,
    kLeft,
    kRight,
    kBottomLeft,
    kBottom,
    kBottomRight,
    kCaption,
    kClient,
    kBorder
};

struct HitTestInput {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    bool sizable = false;
    bool maximised = false;
    int cornerSize = 0;             // the system's caption-button width
    std::array<int, 4> border = {}; // sizing border: left, top, right, bottom
};

FrameHit SkinHitTest(const WindowSkin& skin, const HitTestInput& in);

// The caption buttons, in the order they are tested and drawn.
enum class FrameButton { kNone = -1, kSystem, kMinimise, kMaximise, kClose };
SkinAnchor ButtonAnchor(FrameButton button);
SkinPart ButtonPart(FrameButton button, bool hot, bool pressed);

// One piece to draw: a part into a destination rectangle. Buttons are clipped away from
// what follows them.
struct FramePiece {
    SkinPart part;
    SkinRect dest;
    bool stretch;
    bool excludeAfter;
};

struct FrameState {
    bool active = true;
    FrameButton hot = FrameButton::kNone;
    bool pressed = false;
    bool full = true; // false: the caption row only
};

std::vector<FramePiece> LayoutFrame(const WindowSkin& skin, int w, int h, const FrameState& state);

// Left edge of caption text textWidth wide inside the placed caption rectangle.
int CaptionTextLeft(SkinAlign align, const SkinRect& placed, int textWidth);
SkinRect PlaceCaption(const SkinRect& caption, int w);

} // namespace tw
