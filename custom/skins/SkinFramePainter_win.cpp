/*
 * Replaces the standard frame of one window with a skinned one. Install subclasses the window and
 * passes this object to SubclassProc as reference data. Apply then checks the skin against the
 * window, sets usable_, and resets the frame and shape so that WM_NCCALCSIZE and WM_NCPAINT pass
 * through the skin. While Skin() is non-null, OnMessage handles the frame's messages. Caption
 * buttons follow a press-and-release sequence (OnButtonDown, then OnMouseOver, then OnButtonUp or
 * EndPress) that shares hot_, pressed_ and tracking_ and ends by posting WM_SYSCOMMAND.
 * WM_NCDESTROY hands the window back to the manager, which ends the painter.
 */
#include "custom/skins/SkinFramePainter_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "framework/win/Firewall.h"

namespace tw {
namespace {

const UINT_PTR kSubclassId = 0x5C1D;
// A click on the system button whose menu closes this soon without a choice is the first
// half of a double-click: the window closes, as with the standard frame.
const DWORD kDoubleClickMenuTime = 300;

// Maps a FrameHit to a WM_NCHITTEST code by its position in the table, so the table's order must
// follow the FrameHit enumerators.
LRESULT HitCode(FrameHit hit)
{
    static const LRESULT kCodes[] = {HTSYSMENU, HTMINBUTTON,   HTMAXBUTTON, HTCLOSE,  HTTOPLEFT,
                                     HTTOP,     HTTOPRIGHT,    HTLEFT,      HTRIGHT,  HTBOTTOMLEFT,
                                     HTBOTTOM,  HTBOTTOMRIGHT, HTCAPTION,   HTCLIENT, HTBORDER};
    return kCodes[static_cast<int>(hit)];
}

SIZE WindowSize(HWND hwnd)
{
    RECT r = {};
    ::GetWindowRect(hwnd, &r);
    return {r.right - r.left, r.bottom - r.top};
}

} // namespace

CSkinFramePainter::CSkinFramePainter(CFrameSkinManager& manager, HWND window, const char* kind)
    : manager_(manager), hwnd_(window), kind_(kind)
{
}

bool CSkinFramePainter::Install()
{
    // The subclass gets this object as its reference data, and SubclassProc recovers it from
    // there.
    installed_ = ::SetWindowSubclass(hwnd_, &SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)) != FALSE;
    // Starts in the right active or inactive state, because the first WM_NCPAINT draws from
    // active_.
    active_ = ::GetForegroundWindow() == hwnd_;
    return installed_;
}

void CSkinFramePainter::Remove()
{
    if (!installed_)
        return;
    // Releases a capture held for a pressed button before the subclass goes, so no later message
    // depends on a handler that no longer exists.
    if (tracking_) {
        tracking_ = false;
        ::ReleaseCapture();
    }
    ::RemoveWindowSubclass(hwnd_, &SubclassProc, kSubclassId);
    installed_ = false;
    // Only a window that had the skin in force needs its region cleared and its frame
    // recalculated. SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again, which now reaches
    // the standard frame.
    if (usable_ && ::IsWindow(hwnd_)) {
        usable_ = false;
        ::SetWindowRgn(hwnd_, nullptr, FALSE);
        ::SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void CSkinFramePainter::Apply(bool attaching)
{
    const CLoadedSkin* skin = manager_.Find(kind_);
    RECT client = {};
    ::GetClientRect(hwnd_, &client);
    bool wasUsable = usable_;
    // usable_ is set before the frame change below, so the WM_NCCALCSIZE it triggers already uses
    // the new skin's margins, or the standard frame.
    usable_ = skin && Usable(*skin);
    hot_ = pressed_ = FrameButton::kNone;
    // If the window neither had the skin nor gets it, and it is not being attached, there is
    // nothing to undo or redo.
    if (!usable_ && !wasUsable && !attaching)
        return;
    ::SetWindowRgn(hwnd_, nullptr, FALSE);
    ::SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Grows the window so the dialog's client area keeps its size. For example, client 400x300
    // with margins left 4, right 4, top 30, bottom 4 gives a 408x334 window.
    if (usable_ && attaching && TStdStr(kind_) == "CDialog") {
        FrameMargins m = SkinFrameMargins(skin->skin);
        ::SetWindowPos(hwnd_, nullptr, 0, 0, client.right + m.left + m.right, client.bottom + m.top + m.bottom,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Shaped after any resize, so the region fits the final window size.
    if (usable_)
        Shape(*skin);
    ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool CSkinFramePainter::Usable(const CLoadedSkin& skin) const
{
    // Borders that would leave no client area at the smallest size make the window
    // unusable; so does a shape that covers nothing. Such a window keeps its standard frame.
    FrameMargins m = SkinFrameMargins(skin.skin);
    if (m.left + m.right >= kMinTrackWidth || m.top + m.bottom >= kMinTrackHeight)
        return false;
    if (!skin.skin.hasRegion || skin.skin.shapes.empty())
        return true;
    // Tests the shape at no less than the minimum track size, which is the smallest size the
    // window can be given.
    SIZE size = WindowSize(hwnd_);
    const int w = std::max<int>(size.cx, kMinTrackWidth), h = std::max<int>(size.cy, kMinTrackHeight);
    HRGN region = MakeRegion(skin.skin, w, h);
    if (!region)
        return false;
    // A shape off the window, or one that leaves less of it than the caption row, would
    // make the window vanish with the choice kept for the next start.
    RECT box = {};
    ::GetRgnBox(region, &box);
    ::DeleteObject(region);
    return ShapeLeavesWindowUsable(skin.skin, {box.left, box.top, box.right, box.bottom}, w, h);
}

void CSkinFramePainter::Shape(const CLoadedSkin& skin)
{
    // A minimised window keeps whatever shape it has.
    if (::IsIconic(hwnd_))
        return;
    // A maximised window has no region. On the primary monitor it is also moved to fill the work
    // area exactly if it does not already.
    if (::IsZoomed(hwnd_)) {
        ::SetWindowRgn(hwnd_, nullptr, TRUE);
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof(monitor);
        RECT window = {};
        ::GetWindowRect(hwnd_, &window);
        if (::GetMonitorInfoA(::MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor) &&
            (monitor.dwFlags & MONITORINFOF_PRIMARY) && !::EqualRect(&window, &monitor.rcWork)) {
            const RECT& work = monitor.rcWork;
            ::SetWindowPos(hwnd_, nullptr, work.left, work.top, work.right - work.left, work.bottom - work.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return;
    }
    SIZE size = WindowSize(hwnd_);
    // A skin without shapes gets a plain rectangle that covers the whole window.
    HRGN region =
        skin.skin.hasRegion ? MakeRegion(skin.skin, size.cx, size.cy) : ::CreateRectRgn(0, 0, size.cx + 1, size.cy + 1);
    // The system owns a region once it is set; null takes the shape away.
    ::SetWindowRgn(hwnd_, region, TRUE);
}

LRESULT CALLBACK CSkinFramePainter::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                 DWORD_PTR data)
{
    auto* painter = reinterpret_cast<CSkinFramePainter*>(data);
    return Guarded("skin frame", LRESULT{0}, [&]() -> LRESULT {
        // Default processing runs first so the window can finish its own teardown. The manager
        // reference is copied beforehand because Detach ends the painter, and nothing may touch it
        // afterwards.
        if (msg == WM_NCDESTROY) {
            CFrameSkinManager& manager = painter->manager_;
            LRESULT result = ::DefSubclassProc(hwnd, msg, wParam, lParam);
            manager.Detach(hwnd); // ends this painter
            return result;
        }
        const CLoadedSkin* skin = painter->Skin();
        // With no skin in force, every message goes to the standard handling.
        return skin ? painter->OnMessage(*skin, msg, wParam, lParam) : ::DefSubclassProc(hwnd, msg, wParam, lParam);
    });
}

LRESULT CSkinFramePainter::Default(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ::DefSubclassProc(hwnd_, msg, wParam, lParam);
}

LRESULT CSkinFramePainter::OnMessage(const CLoadedSkin& skin, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCALCSIZE:
        // With wParam TRUE the rectangle is the first one in NCCALCSIZE_PARAMS; otherwise lParam
        // is a plain RECT. Returning 0 keeps the shrunk rectangle as the client area.
        OnNcCalcSize(skin,
                     wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : *reinterpret_cast<RECT*>(lParam));
        return 0;
    case WM_NCHITTEST:
        return OnNcHitTest(skin, lParam);
    case WM_NCPAINT:
        // WM_NCPAINT can arrive before any WM_NCACTIVATE, so the foreground check keeps a newly
        // shown foreground window from being drawn as inactive.
        active_ = active_ || ::GetForegroundWindow() == hwnd_;
        Paint(true);
        return 0;
    case WM_NCACTIVATE:
        active_ = wParam != FALSE;
        // Activation changes only the caption, so a partial paint is enough. Returning TRUE allows
        // the change without letting the standard frame draw.
        Paint(false);
        return TRUE;
    case WM_SETTEXT:
        return OnSetText(wParam, lParam);
    case WM_SETICON: {
        LRESULT result = Default(msg, wParam, lParam);
        Paint(false);
        return result;
    }
    case WM_NCMOUSEMOVE: {
        // TME_NONCLIENT asks for WM_NCMOUSELEAVE, which clears the hover highlight once the mouse
        // leaves the frame.
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE | TME_NONCLIENT, hwnd_, 0};
        ::TrackMouseEvent(&track);
        OnMouseOver(ButtonAt(lParam), ::GetKeyState(VK_LBUTTON) < 0);
        return Default(msg, wParam, lParam);
    }
    case WM_NCMOUSELEAVE:
        // While the mouse is captured, leaving the frame does not end the press, because capture
        // messages keep tracking it.
        if (!tracking_)
            OnMouseOver(FrameButton::kNone, false);
        return Default(msg, wParam, lParam);
    case WM_NCLBUTTONDOWN:
    // A double-click on a button is treated as another press. Clicks elsewhere go to default
    // handling, so dragging and resizing still work.
    case WM_NCLBUTTONDBLCLK: {
        FrameButton button = ButtonAt(lParam);
        if (button == FrameButton::kNone)
            return Default(msg, wParam, lParam);
        OnButtonDown(button);
        return 0;
    }
    case WM_NCLBUTTONUP:
        // A release with no press of our own belongs to the standard frame.
        if (pressed_ == FrameButton::kNone)
            return Default(msg, wParam, lParam);
        OnButtonUp(ButtonAt(lParam));
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        if (!tracking_)
            return Default(msg, wParam, lParam);
        // Captured mouse messages carry client coordinates, but hit testing works in screen
        // coordinates.
        POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ClientToScreen(hwnd_, &pt);
        LPARAM screen = MAKELPARAM(pt.x, pt.y);
        if (msg == WM_MOUSEMOVE)
            OnMouseOver(ButtonAt(screen), (wParam & MK_LBUTTON) != 0);
        else
            OnButtonUp(ButtonAt(screen));
        return 0;
    }
    // If another window takes the capture, the press ends and no command is sent.
    case WM_CAPTURECHANGED:
        if (tracking_) {
            tracking_ = false;
            EndPress();
        }
        return Default(msg, wParam, lParam);
    case WM_SIZE: {
        // Reshapes after the default sizing so the region matches the new size.
        LRESULT result = Default(msg, wParam, lParam);
        Shape(skin);
        return result;
    }
    case WM_GETMINMAXINFO: {
        // Runs after the default handling so the skin's limits override the system's.
        LRESULT result = Default(msg, wParam, lParam);
        OnMinMaxInfo(skin, *reinterpret_cast<MINMAXINFO*>(lParam));
        return result;
    }
    case WM_SYSCOMMAND:
        // Alt+Space: the system menu opens at the skin's system button, not where the
        // standard frame would draw its own.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == ' ') {
            ShowSystemMenu(SystemMenuPoint());
            return 0;
        }
        return Default(msg, wParam, lParam);
    default:
        return Default(msg, wParam, lParam);
    }
}

void CSkinFramePainter::OnNcCalcSize(const CLoadedSkin& skin, RECT& rect) const
{
    // std::max stops the client rectangle from turning inside out when the margins are wider than
    // the window. For example, a 10-pixel-wide rectangle with margins of 8 and 8 ends up with zero
    // width.
    FrameMargins m = SkinFrameMargins(skin.skin);
    rect.left += m.left;
    rect.top += m.top;
    rect.right = std::max(rect.left, rect.right - m.right);
    rect.bottom = std::max(rect.top, rect.bottom - m.bottom);
}

LRESULT CSkinFramePainter::OnNcHitTest(const CLoadedSkin& skin, LPARAM screenPoint) const
{
    RECT window = {};
    ::GetWindowRect(hwnd_, &window);
    HitTestInput in;
    in.width = window.right - window.left;
    in.height = window.bottom - window.top;
    // The skin's geometry uses coordinates relative to the window's top-left corner.
    in.x = GET_X_LPARAM(screenPoint) - window.left;
    in.y = GET_Y_LPARAM(screenPoint) - window.top;
    in.sizable = (::GetWindowLongA(hwnd_, GWL_STYLE) & WS_THICKFRAME) != 0;
    in.maximised = ::IsZoomed(hwnd_) != FALSE;
    in.cornerSize = ::GetSystemMetrics(SM_CXSIZE);
    int cx = ::GetSystemMetrics(SM_CXSIZEFRAME), cy = ::GetSystemMetrics(SM_CYSIZEFRAME);
    // Without a skin value, the system sizing frame is used in the order left, top, right, bottom,
    // which is the order SkinHitTest reads.
    in.border = skin.skin.resizeBorder.value_or(std::array<int, 4>{cx, cy, cx, cy});
    return HitCode(SkinHitTest(skin.skin, in));
}

void CSkinFramePainter::OnMinMaxInfo(const CLoadedSkin& skin, MINMAXINFO& info) const
{
    const WindowSkin& s = skin.skin;
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const TrackSize minimum = MinimumTrackSize(s, work.right - work.left, work.bottom - work.top);
    info.ptMinTrackSize.x = minimum.width;
    info.ptMinTrackSize.y = minimum.height;
    const auto& crop = s.maximiseCrop;
    // A non-negative crop moves the maximised window past the work area by that many pixels. For
    // example, crop[0] of 4 puts x at -4, and crop[2] of 8 makes it 8 wider than the work area.
    if (crop[0] >= 0)
        info.ptMaxPosition.x = -crop[0];
    if (crop[1] >= 0)
        info.ptMaxPosition.y = -crop[1];
    if (crop[2] >= 0)
        info.ptMaxSize.x = work.right - work.left + crop[2];
    if (crop[3] >= 0)
        info.ptMaxSize.y = work.bottom - work.top + crop[3];
}

LRESULT CSkinFramePainter::OnSetText(WPARAM wParam, LPARAM lParam)
{
    // The standard handling draws the standard caption at once; hidden for that moment,
    // the window takes its new text without it, and the skin draws the caption.
    LONG style = ::GetWindowLongA(hwnd_, GWL_STYLE);
    bool visible = (style & WS_VISIBLE) != 0;
    if (visible)
        ::SetWindowLongA(hwnd_, GWL_STYLE, style & ~WS_VISIBLE);
    LRESULT result = Default(WM_SETTEXT, wParam, lParam);
    if (visible) {
        ::SetWindowLongA(hwnd_, GWL_STYLE, ::GetWindowLongA(hwnd_, GWL_STYLE) | WS_VISIBLE);
        Paint(false);
    }
    return result;
}

FrameButton CSkinFramePainter::ButtonAt(LPARAM screenPoint) const
{
    const CLoadedSkin* skin = Skin();
    if (!skin)
        return FrameButton::kNone;
    // Reuses the frame hit test, so buttons sit exactly where they are hit-tested and drawn.
    switch (OnNcHitTest(*skin, screenPoint)) {
    case HTSYSMENU:
        return FrameButton::kSystem;
    case HTMINBUTTON:
        return FrameButton::kMinimise;
    case HTMAXBUTTON:
        return FrameButton::kMaximise;
    case HTCLOSE:
        return FrameButton::kClose;
    default:
        return FrameButton::kNone;
    }
}

void CSkinFramePainter::OnButtonDown(FrameButton button)
{
    pressed_ = hot_ = button;
    Paint(false);
    // Buttons other than the system button capture the mouse until release, so a release outside
    // the window is still seen.
    if (button != FrameButton::kSystem) {
        tracking_ = true;
        ::SetCapture(hwnd_);
        return;
    }
    DWORD opened = ::GetTickCount();
    // TrackPopupMenu blocks until the menu closes, so the time and cursor are measured after the
    // menu has gone.
    UINT command = ShowSystemMenu(SystemMenuPoint());
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    if (!command && ::GetTickCount() - opened < kDoubleClickMenuTime &&
        ButtonAt(MAKELPARAM(cursor.x, cursor.y)) == FrameButton::kSystem)
        ::PostMessageA(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
    // The system button shows no pressed state once its menu has closed.
    EndPress();
}

void CSkinFramePainter::OnMouseOver(FrameButton button, bool leftDown)
{
    // Releasing the button away from any frame message cancels the press.
    if (pressed_ != FrameButton::kNone && !leftDown) {
        EndPress();
        return;
    }
    // While one button is held, only that button can be hot, so sliding off it shows it unpressed.
    FrameButton hot = pressed_ == FrameButton::kNone || button == pressed_ ? button : FrameButton::kNone;
    if (hot != hot_) {
        hot_ = hot;
        Paint(false);
    }
}

void CSkinFramePainter::OnButtonUp(FrameButton button)
{
    FrameButton pressed = pressed_;
    // Capture is released before any command is posted.
    if (tracking_) {
        tracking_ = false;
        ::ReleaseCapture();
    }
    EndPress();
    // A command is sent only when the release lands on the same button that was pressed.
    if (button != pressed)
        return;
    if (button == FrameButton::kMinimise)
        ::PostMessageA(hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else if (button == FrameButton::kMaximise)
        ::PostMessageA(hwnd_, WM_SYSCOMMAND, ::IsZoomed(hwnd_) ? SC_RESTORE : SC_MAXIMIZE, 0);
    else if (button == FrameButton::kClose)
        ::PostMessageA(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CSkinFramePainter::EndPress()
{
    // Nothing to clear, so no repaint.
    if (pressed_ == FrameButton::kNone && hot_ == FrameButton::kNone)
        return;
    pressed_ = hot_ = FrameButton::kNone;
    Paint(false);
}

POINT CSkinFramePainter::SystemMenuPoint() const
{
    RECT window = {};
    ::GetWindowRect(hwnd_, &window);
    const CLoadedSkin* skin = Skin();
    // The menu opens at the bottom-left of the system button's placed anchor. Without one it opens
    // at the window's left edge, just below the top margin.
    if (skin && skin->skin.anchors[kAnchorSystem].present) {
        SkinRect at =
            PlaceAnchor(skin->skin.anchors[kAnchorSystem].rect, window.right - window.left, window.bottom - window.top);
        return {window.left + at.left, window.top + at.bottom};
    }
    return {window.left, window.top + (skin ? SkinFrameMargins(skin->skin).top : 0)};
}

UINT CSkinFramePainter::ShowSystemMenu(POINT at)
{
    HMENU menu = ::GetSystemMenu(hwnd_, FALSE);
    if (!menu)
        return 0;
    // The items the standard frame would offer in the window's present state.
    bool zoomed = ::IsZoomed(hwnd_) != FALSE, iconic = ::IsIconic(hwnd_) != FALSE;
    bool sizable = (::GetWindowLongA(hwnd_, GWL_STYLE) & WS_THICKFRAME) != 0;
    auto enable = [menu](UINT id, bool on) {
        ::EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(SC_RESTORE, zoomed || iconic);
    enable(SC_MOVE, !zoomed && !iconic);
    enable(SC_SIZE, sizable && !zoomed && !iconic);
    enable(SC_MINIMIZE, !iconic);
    enable(SC_MAXIMIZE, !zoomed);
    // TPM_RETURNCMD returns the choice instead of sending it, so it is posted here, and the
    // returned value lets OnButtonDown detect a menu closed without a choice.
    UINT command = static_cast<UINT>(::TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, hwnd_, nullptr));
    if (command)
        ::PostMessageA(hwnd_, WM_SYSCOMMAND, command, 0);
    return command;
}

} // namespace tw
