/*
 * A child window that frames one client pane under a slim title header with an owner-drawn close
 * button. Create makes the window and the button. SetClient and WM_SIZE call UpdateLayout, which
 * puts the button at the header's right edge and the client below the header. WM_PAINT draws the
 * header from title_. A click on the close button is sent on to the parent as WM_COMMAND
 * kPaneCloseId, with this window as the sender, and every message not handled here goes to
 * ForwardNotifications.
 */
#include "framework/win/PaneContainer.h"

namespace tw {
namespace {
const char kPaneContainerClass[] = "TarnwickPaneContainer";
const int kButtonSize = 16;
}  // namespace

HWND CPaneContainer::Create(HWND parent, const TStdStr& title)
{
    RegisterClass(kPaneContainerClass, CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    title_ = title;
    // The window starts with an empty rectangle; once the parent sizes it, WM_SIZE lays out the
    // children.
    RECT rect = {0, 0, 0, 0};
    HWND hwnd = CWindowImpl::Create(kPaneContainerClass, parent, rect, title.c_str(),
                                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    if (!hwnd)
        return nullptr;
    closeButton_ = ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, kButtonSize,
                                     kButtonSize, hwnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kPaneCloseId)),
                                     ::GetModuleHandleA(nullptr), nullptr);
    return hwnd;
}

void CPaneContainer::SetClient(HWND client)
{
    client_ = client;
    UpdateLayout();
}

void CPaneContainer::SetTitle(const TStdStr& title)
{
    title_ = title;
    ::SetWindowTextA(Hwnd(), title.c_str());
    // Only the header strip is invalidated, so the client pane below is not repainted for a title
    // change.
    RECT header = {0, 0, 0, HeaderHeight()};
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    header.right = client.right;
    ::InvalidateRect(Hwnd(), &header, TRUE);
}

int CPaneContainer::HeaderHeight() const
{
    // The caption font's height with a little air, never less than the button. Kept slim:
    // every pixel here is taken from the panes below it.
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    // lfHeight may be negative or positive, and its absolute value is used either way. For
    // example, -12 gives 12 + 6 = 18, which equals the minimum of kButtonSize + 2.
    int text = metrics.lfMenuFont.lfHeight < 0 ? -metrics.lfMenuFont.lfHeight : metrics.lfMenuFont.lfHeight;
    int height = text + 6;
    return height < kButtonSize + 2 ? kButtonSize + 2 : height;
}

void CPaneContainer::UpdateLayout()
{
    if (!Hwnd())
        return;
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    int header = HeaderHeight();
    if (closeButton_)
        ::SetWindowPos(closeButton_, nullptr, client.right - kButtonSize - 3, (header - kButtonSize) / 2, kButtonSize,
                       kButtonSize, SWP_NOZORDER | SWP_NOACTIVATE);
    if (client_)
        ::SetWindowPos(client_, nullptr, 0, header, client.right, client.bottom > header ? client.bottom - header : 0,
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPaneContainer::PaintHeader(HDC dc)
{
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    RECT header = {0, 0, client.right, HeaderHeight()};
    ::FillRect(dc, &header, ::GetSysColorBrush(COLOR_BTNFACE));
    // A one-pixel shadow line along the header's bottom edge separates it from the pane below.
    RECT line = {0, header.bottom - 1, client.right, header.bottom};
    ::FillRect(dc, &line, ::GetSysColorBrush(COLOR_BTNSHADOW));
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    // The font is created for each paint from the current metrics. CSelectObject is declared after
    // it, so it restores the old font before the font is deleted.
    CGdiObject font(::CreateFontIndirectA(&metrics.lfMenuFont));
    CSelectObject select(dc, font.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    // The text starts 6 pixels in and stops 8 pixels short of the button, ending in an ellipsis
    // when too long. DT_NOPREFIX shows an ampersand literally.
    RECT text = {6, 0, client.right - kButtonSize - 8, header.bottom - 1};
    ::DrawTextA(dc, title_.c_str(), static_cast<int>(title_.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CPaneContainer::DrawCloseButton(const DRAWITEMSTRUCT& item)
{
    RECT rect = item.rcItem;
    ::FillRect(item.hDC, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    bool pressed = (item.itemState & ODS_SELECTED) != 0;
    if (pressed)
        ::DrawEdge(item.hDC, &rect, BDR_SUNKENOUTER, BF_RECT);
    // A small cross, drawn in two strokes so that it scales with no bitmap.
    CGdiObject pen(::CreatePen(PS_SOLID, 2, ::GetSysColor(COLOR_BTNTEXT)));
    CSelectObject select(item.hDC, pen.Get());
    // When the button is pressed, the cross moves one pixel down and right to match the sunken
    // edge.
    int offset = pressed ? 1 : 0;
    int left = rect.left + 4 + offset, top = rect.top + 4 + offset;
    int right = rect.right - 5 + offset, bottom = rect.bottom - 5 + offset;
    ::MoveToEx(item.hDC, left, top, nullptr);
    ::LineTo(item.hDC, right, bottom);
    ::MoveToEx(item.hDC, right, top, nullptr);
    ::LineTo(item.hDC, left, bottom);
}

bool CPaneContainer::OnMessage(CMessage& m)
{
    switch (m.msg) {
    case WM_SIZE:
        UpdateLayout();
        return true;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region; without it and EndPaint, WM_PAINT would keep
        // arriving.
        HDC dc = ::BeginPaint(Hwnd(), &ps);
        PaintHeader(dc);
        ::EndPaint(Hwnd(), &ps);
        return true;
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(m.lParam);
        // WM_DRAWITEM messages from other owner-drawn children go on to ForwardNotifications.
        if (item->hwndItem != closeButton_)
            return ForwardNotifications(m);
        DrawCloseButton(*item);
        // TRUE tells Windows that the item was drawn.
        m.result = TRUE;
        return true;
    }
    case WM_COMMAND:
        // Both the id and the sender are checked, so another child that uses the id kPaneCloseId
        // is not taken for the close button.
        if (LOWORD(m.wParam) == kPaneCloseId && reinterpret_cast<HWND>(m.lParam) == closeButton_) {
            ::SendMessageA(::GetParent(Hwnd()), WM_COMMAND, MAKEWPARAM(kPaneCloseId, 0),
                           reinterpret_cast<LPARAM>(Hwnd()));
            return true;
        }
        return ForwardNotifications(m);
    default:
        return ForwardNotifications(m);
    }
}

}  // namespace tw
