/*
 * Lays out two child panes around a draggable bar inside its own window. Changes of panes,
 * position, single pane or size end in UpdateLayout. It settles position_ through Clamp, or
 * derives it from the kept second size when the first pane grows, then moves the panes and
 * repaints the bar. Mouse messages move the bar through SetPosition while the mouse is captured.
 */
#include "framework/win/Splitter.h"

#include <windowsx.h>

#include <algorithm>

namespace tw {
namespace {
const char kSplitterClass[] = "TarnwickSplitter";
}

HWND CSplitter::Create(HWND parent, DWORD style)
{
    RegisterClass(kSplitterClass, CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    RECT rect = {0, 0, 0, 0};
    return CWindowImpl::Create(kSplitterClass, parent, rect, "", style);
}

void CSplitter::SetPanes(HWND first, HWND second)
{
    panes_[0] = first;
    panes_[1] = second;
    UpdateLayout();
}

int CSplitter::Extent() const
{
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    return vertical_ ? client.right : client.bottom;
}

int CSplitter::Clamp(int position) const
{
    int extent = Extent();
    // A negative position centres the bar: an extent of 200 with a bar of 4 gives 98.
    if (position < 0)
        position = (extent - barWidth_) / 2;
    // With minimums of 30, an extent of 200 and a bar of 4, the bar may sit from 30 to 166. At an
    // extent of 50, high is 16: a growing first pane puts the bar at 30, otherwise it goes to 16.
    int low = minPane_[0];
    int high = extent - barWidth_ - minPane_[1];
    if (high < low)  // too small for both minimums: the growing pane keeps its own
        return growing_ == kLeft ? std::max(0, std::min(low, extent - barWidth_)) : std::max(0, high);
    return std::min(std::max(position, low), high);
}

void CSplitter::SetPosition(int position)
{
    // Before the window has a size the wish is kept as it is and clamped on the first layout.
    secondWanted_ = -1;
    position_ = Extent() > 0 ? Clamp(position) : position;
    // Clearing secondWanted_ and then recomputing it makes the new bar position, not an older kept
    // size, what later resizes hold.
    KeepPlacedPosition();
    UpdateLayout();
}

void CSplitter::SetSecondPaneSize(int size)
{
    secondWanted_ = size < 0 ? 0 : size;
    UpdateLayout();
}

int CSplitter::SecondPaneSize() const
{
    return secondWanted_ >= 0 ? secondWanted_ : Extent() - barWidth_ - position_;
}

void CSplitter::KeepPlacedPosition()
{
    // What the user sees after a move is what later resizes keep.
    if (growing_ == kLeft && position_ >= 0 && Extent() > 0)
        secondWanted_ = Extent() - barWidth_ - position_;
}

void CSplitter::SetSinglePane(int pane)
{
    single_ = pane;
    for (int i = 0; i < 2; ++i) {
        if (panes_[i])
            ::ShowWindow(panes_[i], (pane == kBoth || pane == i) ? SW_SHOWNA : SW_HIDE);
    }
    UpdateLayout();
}

RECT CSplitter::BarRect() const
{
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    RECT bar = client;
    if (vertical_) {
        bar.left = position_;
        bar.right = position_ + barWidth_;
    } else {
        bar.top = position_;
        bar.bottom = position_ + barWidth_;
    }
    return bar;
}

void CSplitter::UpdateLayout()
{
    if (!Hwnd())
        return;
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    if (Extent() <= 0)
        return;
    // With the first pane growing, the position follows from the kept second size: an extent of
    // 300, a bar of 4 and a kept size of 100 put the bar at 196.
    if (growing_ == kLeft && secondWanted_ >= 0) {
        position_ = Clamp(Extent() - barWidth_ - secondWanted_);
    } else {
        if (position_ < 0 || position_ != Clamp(position_))
            position_ = Clamp(position_);
        KeepPlacedPosition();
    }
    // A lone pane fills the whole client area and the whole window is repainted, since no bar is
    // drawn in this mode.
    if (single_ != kBoth) {
        if (HWND pane = panes_[single_])
            ::SetWindowPos(pane, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(Hwnd(), nullptr, TRUE);
        return;
    }
    RECT bar = BarRect();
    RECT first = client;
    RECT second = client;
    if (vertical_) {
        first.right = bar.left;
        second.left = bar.right;
    } else {
        first.bottom = bar.top;
        second.top = bar.bottom;
    }
    // The pane rects end at the bar's edges, so the bar's strip is the only part of the splitter
    // they leave uncovered, and only it is invalidated.
    const RECT rects[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        if (panes_[i])
            ::SetWindowPos(panes_[i], nullptr, rects[i].left, rects[i].top, rects[i].right - rects[i].left,
                           rects[i].bottom - rects[i].top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::InvalidateRect(Hwnd(), &bar, TRUE);
}

void CSplitter::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(Hwnd(), &ps);
    if (single_ == kBoth) {
        // A raised edge shows where the bar is and that it can be taken hold of.
        RECT bar = BarRect();
        ::FillRect(dc, &bar, ::GetSysColorBrush(COLOR_BTNFACE));
        ::DrawEdge(dc, &bar, EDGE_RAISED, vertical_ ? (BF_LEFT | BF_RIGHT) : (BF_TOP | BF_BOTTOM));
    }
    ::EndPaint(Hwnd(), &ps);
}

bool CSplitter::OnMessage(CMessage& m)
{
    switch (m.msg) {
    case WM_SIZE:
        UpdateLayout();
        return true;
    case WM_PAINT:
        OnPaint();
        return true;
    case WM_SETCURSOR:
        // The sizing cursor is set only over the splitter itself, not a pane, inside its client
        // area and with both panes shown; otherwise default handling picks the cursor.
        if (reinterpret_cast<HWND>(m.wParam) == Hwnd() && LOWORD(m.lParam) == HTCLIENT && single_ == kBoth) {
            ::SetCursor(::LoadCursorA(nullptr, vertical_ ? IDC_SIZEWE : IDC_SIZENS));
            m.result = TRUE;
            return true;
        }
        return false;
    case WM_LBUTTONDOWN: {
        if (single_ != kBoth)
            return true;
        int at = vertical_ ? GET_X_LPARAM(m.lParam) : GET_Y_LPARAM(m.lParam);
        dragging_ = true;
        // The grab offset keeps the bar from jumping under the mouse: a press at 100 on a bar at
        // 98 gives 2, and a later move to 150 sets position 148.
        dragOffset_ = at - position_;
        ::SetCapture(Hwnd());
        return true;
    }
    case WM_MOUSEMOVE:
        if (dragging_) {
            int at = vertical_ ? GET_X_LPARAM(m.lParam) : GET_Y_LPARAM(m.lParam);
            SetPosition(at - dragOffset_);
        }
        return true;
    case WM_LBUTTONUP:
    // Losing capture to another window also ends the drag, so later moves no longer move the bar.
    case WM_CAPTURECHANGED:
        if (dragging_) {
            dragging_ = false;
            if (::GetCapture() == Hwnd())
                ::ReleaseCapture();
        }
        return true;
    default:
        return ForwardNotifications(m);
    }
}

}  // namespace tw
