// Drawing a skinned frame: the pieces are composed in an off-screen bitmap and copied to
// the window in one step, so that resizing never shows a half-drawn frame.
#include "custom/skins/SkinFramePainter_win.h"

#include <algorithm>

#include "custom/skins/SkinImages_win.h"

namespace tw {
namespace {

COLORREF Colour(const SkinColour& c)
{
    return RGB(c.red, c.green, c.blue);
}

void DrawPiece(const CLoadedSkin& skin, HDC dc, HDC image, const FramePiece& piece)
{
    // Source rectangle of the part inside the skin image.
    RECT src = PartSource(skin, piece.part);
    int srcW = src.right - src.left, srcH = src.bottom - src.top;
    const SkinRect& d = piece.dest;
    // An empty source or an empty destination draws nothing, leaving the face colour laid down by
    // Compose.
    if (srcW <= 0 || d.Width() <= 0 || d.Height() <= 0)
        return;
    if (piece.stretch) {
        ::SetStretchBltMode(dc, HALFTONE);
        ::SetBrushOrgEx(dc, 0, 0, nullptr);
        ::StretchBlt(dc, d.left, d.top, d.Width(), d.Height(), image, src.left, src.top, srcW, srcH, SRCCOPY);
    } else if (d.Width() <= srcW && d.Height() <= srcH) {
        ::BitBlt(dc, d.left, d.top, d.Width(), d.Height(), image, src.left, src.top, SRCCOPY);
    } else if (HBRUSH brush = static_cast<HBRUSH>(skin.brushes[piece.part].Get())) {
        // Tiled from the start of the gap; the brush repeats the part and cuts the last copy.
        ::SetBrushOrgEx(dc, d.left, d.top, nullptr);
        RECT fill = {d.left, d.top, d.right, d.bottom};
        ::FillRect(dc, &fill, brush);
    }
}

HICON WindowIcon(HWND hwnd)
{
    // The 100 ms timeout with SMTO_ABORTIFHUNG keeps a hung window from stalling the paint. The
    // lookup falls back from the small icon to the big one, then to the class icons.
    DWORD_PTR icon = 0;
    ::SendMessageTimeoutA(hwnd, WM_GETICON, ICON_SMALL, 0, SMTO_ABORTIFHUNG, 100, &icon);
    if (!icon)
        ::SendMessageTimeoutA(hwnd, WM_GETICON, ICON_BIG, 0, SMTO_ABORTIFHUNG, 100, &icon);
    if (!icon)
        icon = ::GetClassLongPtrA(hwnd, GCLP_HICONSM);
    if (!icon)
        icon = ::GetClassLongPtrA(hwnd, GCLP_HICON);
    return reinterpret_cast<HICON>(icon);
}

} // namespace

void CSkinFramePainter::Paint(bool full)
{
    const CLoadedSkin* skin = Skin();
    if (!skin || !::IsWindowVisible(hwnd_) || ::IsIconic(hwnd_))
        return;
    RECT window = {};
    ::GetWindowRect(hwnd_, &window);
    int w = window.right - window.left, h = window.bottom - window.top;
    if (w <= 0 || h <= 0)
        return;
    HDC windowDc = ::GetWindowDC(hwnd_);
    if (!windowDc)
        return;
    // The buffer only grows, to the larger of each dimension. For example, 800x600 followed by
    // 900x500 gives 900x600, so shrinking or alternating sizes never reallocates it.
    if (!buffer_ || bufferSize_.cx < w || bufferSize_.cy < h) {
        bufferSize_ = {std::max<LONG>(w, bufferSize_.cx), std::max<LONG>(h, bufferSize_.cy)};
        buffer_.Reset(::CreateCompatibleBitmap(windowDc, bufferSize_.cx, bufferSize_.cy));
    }
    CMemoryDc memory(::CreateCompatibleDC(windowDc));
    if (buffer_ && memory) {
        CSelectObject select(memory.Get(), buffer_.Get());
        Compose(*skin, memory.Get(), w, h, full);
        // The client area belongs to the window itself.
        RECT client = {};
        ::GetClientRect(hwnd_, &client);
        ::MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&client), 2);
        ::OffsetRect(&client, -window.left, -window.top);
        ::ExcludeClipRect(windowDc, client.left, client.top, client.right, client.bottom);
        // A partial paint copies only the caption rows. For example, with a top margin of 30 and a
        // height of 600, just 30 rows are copied.
        int rows = full ? h : std::min(h, SkinFrameMargins(skin->skin).top);
        ::BitBlt(windowDc, 0, 0, w, rows, memory.Get(), 0, 0, SRCCOPY);
    }
    ::ReleaseDC(hwnd_, windowDc);
}

void CSkinFramePainter::Compose(const CLoadedSkin& skin, HDC dc, int w, int h, bool full) const
{
    RECT all = {0, 0, w, h};
    ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_BTNFACE));
    // A button shows as pressed only while the mouse is over the button that was pressed.
    FrameState state;
    state.active = active_;
    state.hot = hot_;
    state.pressed = pressed_ != FrameButton::kNone && pressed_ == hot_;
    state.full = full;
    if (skin.image) {
        CMemoryDc image(::CreateCompatibleDC(dc));
        CSelectObject select(image.Get(), skin.image.Get());
        for (const FramePiece& piece : LayoutFrame(skin.skin, w, h, state)) {
            DrawPiece(skin, dc, image.Get(), piece);
            // Buttons come first in the layout and are excluded after being drawn, so the frame
            // pieces drawn later cannot paint over them.
            if (piece.excludeAfter)
                ::ExcludeClipRect(dc, piece.dest.left, piece.dest.top, piece.dest.right, piece.dest.bottom);
        }
    }
    const WindowSkin::Anchor& icon = skin.skin.anchors[kAnchorIcon];
    if (icon.present) {
        // The icon is drawn at 16x16 at the icon anchor's placed top-left corner.
        SkinRect at = PlaceAnchor(icon.rect, w, h);
        if (HICON handle = WindowIcon(hwnd_))
            ::DrawIconEx(dc, at.left, at.top, handle, 16, 16, 0, nullptr, DI_NORMAL);
    }
    if (skin.skin.hasCaption)
        DrawCaption(skin, dc, w);
    ::SelectClipRgn(dc, nullptr);
}

void CSkinFramePainter::DrawCaption(const CLoadedSkin& skin, HDC dc, int w) const
{
    const WindowSkin& s = skin.skin;
    int length = ::GetWindowTextLengthA(hwnd_);
    if (length <= 0)
        return;
    // The buffer has room for the terminator and is then cut to the number of characters actually
    // copied.
    TStdStr text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(std::max(0, ::GetWindowTextA(hwnd_, &text[0], length + 1))));
    if (s.caps)
        ::CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    CSelectObject font(dc, skin.font ? skin.font.Get() : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent = {};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SkinRect place = PlaceCaption(s.caption, w);
    RECT clip = {place.left, place.top, place.right, place.bottom};
    int x = CaptionTextLeft(s.align, place, extent.cx);
    // Centred vertically. For example, a 20-pixel-high place with 14-pixel text starts 3 pixels
    // down.
    int y = place.top + (place.Height() - extent.cy) / 2;
    ::SetBkMode(dc, TRANSPARENT);
    auto out = [&](int dx, int dy, const SkinColour& colour) {
        ::SetTextColor(dc, Colour(colour));
        ::ExtTextOutA(dc, x + dx, y + dy, ETO_CLIPPED, &clip, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    };
    // A shadow takes precedence over an outline. An outline draws the text at all eight
    // neighbouring offsets. The real text is drawn last, on top.
    if (s.shadowColour) {
        out(1, 1, *s.shadowColour);
    } else if (s.outlineColour) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx || dy)
                    out(dx, dy, *s.outlineColour);
            }
        }
    }
    out(0, 0, active_ ? s.colour : s.inactiveColour);
}

HRGN CSkinFramePainter::MakeRegion(const WindowSkin& skin, int w, int h)
{
    HRGN result = nullptr;
    for (const SkinShape& shape : skin.shapes) {
        SkinRect r = PlaceShape(shape, w, h);
        // Each shape becomes its own region, which is then combined into the first one.
        HRGN next = shape.type == ShapeType::kEllipse ? ::CreateEllipticRgn(r.left, r.top, r.right, r.bottom)
                    : shape.type == ShapeType::kRoundRect
                        ? ::CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, shape.cornerWidth, shape.cornerHeight)
                        : ::CreateRectRgn(r.left, r.top, r.right, r.bottom);
        if (!next) {
            if (result)
                ::DeleteObject(result);
            return nullptr;
        }
        if (!result) {
            result = next;
            continue;
        }
        // kNone leaves the mode at 0, so the shape is built and then discarded without changing
        // the result.
        int mode = 0;
        switch (shape.combine) {
        case ShapeCombine::kAnd:
            mode = RGN_AND;
            break;
        case ShapeCombine::kCopy:
            mode = RGN_COPY;
            break;
        case ShapeCombine::kDiff:
            mode = RGN_DIFF;
            break;
        case ShapeCombine::kOr:
            mode = RGN_OR;
            break;
        case ShapeCombine::kXor:
            mode = RGN_XOR;
            break;
        case ShapeCombine::kNone:
            break;
        }
        // With RGN_COPY the result becomes a copy of the new shape, replacing what was combined so
        // far.
        int combined = mode == 0 ? SIMPLEREGION : ::CombineRgn(result, mode == RGN_COPY ? next : result, next, mode);
        ::DeleteObject(next);
        if (combined == ERROR) {
            ::DeleteObject(result);
            return nullptr;
        }
    }
    // A shape that covers nothing would leave a window no one can see or reach.
    RECT box = {};
    if (result && ::GetRgnBox(result, &box) == NULLREGION) {
        ::DeleteObject(result);
        return nullptr;
    }
    return result;
}

} // namespace tw
