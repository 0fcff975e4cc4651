/*
 * Pure layout arithmetic for a WindowSkin, with no window or drawing calls. It derives frame
 * margins from part sizes, and places anchors, shapes and the caption, where negative coordinates
 * count back from the right or bottom. It hit-tests points in window coordinates and decides
 * minimum sizes. LayoutFrame turns a size and FrameState into the ordered list of pieces the
 * painter draws. Buttons come first in that list and are marked for exclusion, and only the top
 * row is produced unless state.full is set.
 */
#include "custom/skins/SkinGeometry.h"

#include <algorithm>

namespace tw {
namespace {

int PartWidth(const WindowSkin& skin, SkinPart p)
{
    return skin.parts[p].present ? skin.parts[p].source.Width() : 0;
}
int PartHeight(const WindowSkin& skin, SkinPart p)
{
    return skin.parts[p].present ? skin.parts[p].source.Height() : 0;
}

bool Inside(const SkinRect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The inactive variant when the window is inactive and the skin has one.
SkinPart Variant(const WindowSkin& skin, SkinPart active, SkinPart inactive, bool isActive)
{
    // The inactive part is used only when the window is inactive and the skin actually has that
    // part.
    return !isActive && skin.parts[inactive].present ? inactive : active;
}

class PieceList {
public:
    PieceList(const WindowSkin& skin) : skin_(skin) {}

    // The part at its own size with its top-left corner at (x, y).
    void At(SkinPart p, int x, int y, bool exclude = false)
    {
        // Missing parts add no piece, so a skin may leave out any part.
        if (skin_.parts[p].present)
            pieces_.push_back({p, {x, y, x + PartWidth(skin_, p), y + PartHeight(skin_, p)}, false, exclude});
    }
    // The part filling a gap, tiled or stretched as the part says.
    void Fill(SkinPart p, SkinRect gap)
    {
        // Empty gaps are skipped, so a window smaller than its corners gets no edge fill.
        if (skin_.parts[p].present && gap.Width() > 0 && gap.Height() > 0)
            pieces_.push_back({p, gap, skin_.parts[p].stretch, false});
    }
    std::vector<FramePiece> Take() { return std::move(pieces_); }

private:
    const WindowSkin& skin_;
    std::vector<FramePiece> pieces_;
};

} // namespace

FrameMargins SkinFrameMargins(const WindowSkin& skin)
{
    FrameMargins m;
    // The side margins come from the edge parts. The top and bottom margins come from the tallest
    // of the three parts in each row.
    m.left = PartWidth(skin, kLeft);
    m.right = PartWidth(skin, kRight);
    m.top = std::max({PartHeight(skin, kTopLeft), PartHeight(skin, kTop), PartHeight(skin, kTopRight)});
    m.bottom = std::max({PartHeight(skin, kBottomLeft), PartHeight(skin, kBottom), PartHeight(skin, kBottomRight)});
    return m;
}

SkinRect PlaceAnchor(const SkinRect& anchor, int w, int h)
{
    // A negative coordinate counts back from the far edge. For example, left -40 in a 500-wide
    // window gives 460.
    int left = anchor.left < 0 ? w + anchor.left : anchor.left;
    int top = anchor.top < 0 ? h + anchor.top : anchor.top;
    return {left, top, left + anchor.Width(), top + anchor.Height()};
}

SkinRect PlaceShape(const SkinShape& shape, int w, int h)
{
    if (!shape.hasRect)
        return {0, 0, w + 1, h + 1};
    // A negative value v maps to w + 2 + v. So -1 gives w + 1, the same right edge as the default
    // full-window shape.
    auto x = [w](int v) { return v < 0 ? w + 2 + v : v; };
    auto y = [h](int v) { return v < 0 ? h + 2 + v : v; };
    return {x(shape.rect[0]), y(shape.rect[1]), x(shape.rect[2]), y(shape.rect[3])};
}

bool ShapeLeavesWindowUsable(const WindowSkin& skin, const SkinRect& box, int w, int h)
{
    // The shape's box clipped to the window. For example, a box from -50 to 150 in a 400-wide
    // window is 150 wide. That is less than half of 400, so it fails.
    const int width = std::min(box.right, w) - std::max(box.left, 0);
    const int height = std::min(box.bottom, h) - std::max(box.top, 0);
    return width > 0 && height > 0 && width * 2 >= w && height >= std::max(1, SkinFrameMargins(skin).top);
}

TrackSize MinimumTrackSize(const WindowSkin& skin, int workWidth, int workHeight)
{
    const int width = std::max(kMinTrackWidth, skin.minimumWidth);
    const int height = std::max(kMinTrackHeight, skin.minimumHeight);
    // The larger of the global and skin minimums, capped at the work area when its size is known.
    // For example, a skin minimum of 900 in an 800-wide work area gives 800.
    return {workWidth > 0 ? std::min(width, workWidth) : width, workHeight > 0 ? std::min(height, workHeight) : height};
}

SkinAnchor ButtonAnchor(FrameButton button)
{
    // Button anchors follow kAnchorSystem in FrameButton order.
    return static_cast<SkinAnchor>(kAnchorSystem + static_cast<int>(button));
}

SkinPart ButtonPart(FrameButton button, bool hot, bool pressed)
{
    // Each button has three consecutive parts: normal, hot and pressed. For example, button 2 hot
    // and pressed gives kSystem + 8.
    int base = kSystem + 3 * static_cast<int>(button);
    return static_cast<SkinPart>(base + (hot ? (pressed ? 2 : 1) : 0));
}

FrameHit SkinHitTest(const WindowSkin& skin, const HitTestInput& in)
{
    const FrameHit buttons[] = {FrameHit::kSystemMenu, FrameHit::kMinimise, FrameHit::kMaximise, FrameHit::kClose};
    // Buttons are tested first, so they win over the resize borders they overlap.
    for (int i = 0; i < 4; ++i) {
        const WindowSkin::Anchor& anchor = skin.anchors[kAnchorSystem + i];
        if (anchor.present && Inside(PlaceAnchor(anchor.rect, in.width, in.height), in.x, in.y))
            return buttons[i];
    }
    if (in.sizable && !in.maximised) {
        const int left = in.border[0], top = in.border[1], right = in.border[2], bottom = in.border[3];
        // The bottom-right grip is a square of cornerSize, which can reach further in than the
        // border widths.
        if (in.x >= in.width - in.cornerSize && in.y >= in.height - in.cornerSize)
            return FrameHit::kBottomRight;
        bool nearTop = in.y < top;
        bool nearBottom = in.y >= in.height - bottom;
        if (in.x < left)
            return nearTop ? FrameHit::kTopLeft : nearBottom ? FrameHit::kBottomLeft : FrameHit::kLeft;
        if (in.x >= in.width - right)
            return nearTop ? FrameHit::kTopRight : nearBottom ? FrameHit::kBottomRight : FrameHit::kRight;
        if (nearTop)
            return FrameHit::kTop;
        if (nearBottom)
            return FrameHit::kBottom;
    }
    FrameMargins m = SkinFrameMargins(skin);
    // Anything above the top margin that is not a button drags the window.
    if (in.y < m.top)
        return FrameHit::kCaption;
    if (Inside({m.left, m.top, in.width - m.right, in.height - m.bottom}, in.x, in.y))
        return FrameHit::kClient;
    return FrameHit::kBorder;
}

std::vector<FramePiece> LayoutFrame(const WindowSkin& skin, int w, int h, const FrameState& state)
{
    PieceList list(skin);
    for (int i = 0; i < 4; ++i) {
        FrameButton button = static_cast<FrameButton>(i);
        const WindowSkin::Anchor& anchor = skin.anchors[ButtonAnchor(button)];
        if (!anchor.present)
            continue;
        bool hot = state.hot == button;
        SkinRect at = PlaceAnchor(anchor.rect, w, h);
        // Buttons go first and excluded, so the frame pieces below cannot cover them. Pressed
        // counts only on the hot button.
        list.At(ButtonPart(button, hot, hot && state.pressed), at.left, at.top, true);
    }

    SkinPart topLeft = Variant(skin, kTopLeft, kTopLeftIA, state.active);
    SkinPart topRight = Variant(skin, kTopRight, kTopRightIA, state.active);
    SkinPart top = Variant(skin, kTop, kTopIA, state.active);
    int topLeftW = PartWidth(skin, topLeft), topLeftH = PartHeight(skin, topLeft);
    int topRightW = PartWidth(skin, topRight), topRightH = PartHeight(skin, topRight);
    list.At(topLeft, 0, 0);
    list.At(topRight, w - topRightW, 0);

    // Bottom and side pieces are laid out only for full paints, since partial paints copy just the
    // caption rows. They never use inactive variants.
    if (state.full) {
        int bottomLeftH = PartHeight(skin, kBottomLeft);
        int bottomRightW = PartWidth(skin, kBottomRight), bottomRightH = PartHeight(skin, kBottomRight);
        list.At(kBottomLeft, 0, h - bottomLeftH);
        list.At(kBottomRight, w - bottomRightW, h - bottomRightH);
        // Each side column has a fixed piece under the top corner and one above the bottom corner,
        // with the side part filling the gap between them.
        int leftTop = topLeftH + PartHeight(skin, kLeftTop);
        int leftBottom = h - bottomLeftH - PartHeight(skin, kLeftBottom);
        list.At(kLeftTop, 0, topLeftH);
        list.At(kLeftBottom, 0, leftBottom);
        int rightTop = topRightH + PartHeight(skin, kRightTop);
        int rightBottom = h - bottomRightH - PartHeight(skin, kRightBottom);
        list.At(kRightTop, w - PartWidth(skin, kRightTop), topRightH);
        list.At(kRightBottom, w - PartWidth(skin, kRightBottom), rightBottom);
        list.Fill(kLeft, {0, leftTop, PartWidth(skin, kLeft), leftBottom});
        list.Fill(kRight, {w - PartWidth(skin, kRight), rightTop, w, rightBottom});
    }
    // The top edge fills between the two top corners, using the height of whichever variant is
    // chosen.
    list.Fill(top, {topLeftW, 0, w - topRightW, PartHeight(skin, top)});
    if (state.full) {
        int bottomH = PartHeight(skin, kBottom);
        list.Fill(kBottom, {PartWidth(skin, kBottomLeft), h - bottomH, w - PartWidth(skin, kBottomRight), h});
    }
    return list.Take();
}

SkinRect PlaceCaption(const SkinRect& caption, int w)
{
    // Only the left edge may be negative. The caption's top and bottom are fixed.
    int left = caption.left < 0 ? w + caption.left : caption.left;
    return {left, caption.top, left + caption.Width(), caption.bottom};
}

int CaptionTextLeft(SkinAlign align, const SkinRect& placed, int textWidth)
{
    // The text is inset one pixel. std::max keeps text wider than the place from starting left of
    // that inset. For example, place 100 to 300 with 80-pixel text gives 160 centred and 219
    // right-aligned.
    int leftmost = placed.left + 1;
    if (align == SkinAlign::kCenter)
        return std::max(leftmost, (placed.left + placed.right) / 2 - textWidth / 2);
    if (align == SkinAlign::kRight)
        return std::max(leftmost, placed.right - textWidth - 1);
    return leftmost;
}

} // namespace tw
