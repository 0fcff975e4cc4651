/*
 * Runs the image strip's list box, whose cells only stand for the slots of group_. ShowGroup takes
 * ownership of a group and sets the cell count, and DrawItem paints a slot by its index. Paint
 * routes the default painting through a memory bitmap. OnMessage sends paint, direct or reflected
 * owner-draw, focus and context-menu messages to these methods. Clear and ShowGroup empty the box
 * before the group is released, so no cell draws from a freed group.
 */
#include "icon_engine/win/ImageStrip_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include "icon_engine/win/Clipboard_win.h"
#include "icon_engine/win/ContextMenu_win.h"
#include "framework/win/KeyboardMenu_win.h"
#include "framework/win/Reflect_win.h"

namespace tw {

HWND CImageStrip::Create(HWND parent, UINT id)
{
    // The cells carry no data of their own (cell i draws slot i), so the list box keeps none
    // either: a group of 65535 slots is shown with one LB_SETCOUNT instead of 65535 inserts.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | LBS_DISABLENOSCROLL | LBS_MULTICOLUMN |
                        LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_NODATA;
    HWND hwnd = ::CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", style, 0, 0, 0, 0, parent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleA(nullptr),
                                  nullptr);
    // When Attach fails, the new window is not taken on and null is returned.
    if (!Attach(hwnd))
        return nullptr;
    CreateLabelFont();
    ::SendMessageA(hwnd, LB_SETCOLUMNWIDTH, kColumnWidth, 0);
    ::SendMessageA(hwnd, LB_SETITEMHEIGHT, 0, kItemHeight);
    return hwnd;
}

void CImageStrip::CreateLabelFont()
{
    LOGFONTA logFont = {};
    // The font is released first, so a failed lookup leaves no font and DrawItem uses the stock
    // one.
    font_.Reset();
    if (::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(logFont), &logFont, 0))
        font_.Reset(::CreateFontIndirectA(&logFont));
}

void CImageStrip::Clear()
{
    if (Hwnd())
        ::SendMessageA(Hwnd(), LB_RESETCONTENT, 0, 0);
    group_.reset();
}

void CImageStrip::ShowGroup(std::unique_ptr<CIconGroup> group)
{
    Clear();
    group_ = std::move(group);
    if (!group_ || !Hwnd())
        return;
    ::SendMessageA(Hwnd(), WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(Hwnd(), LB_SETCOUNT, group_->GetImageCount(), 0);
    ::SendMessageA(Hwnd(), LB_SETCURSEL, 0, 0);
    ::SendMessageA(Hwnd(), WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

bool CImageStrip::HasSelection() const
{
    if (!Hwnd() || !group_ || group_->GetImageCount() == 0)
        return false;
    const LRESULT current = ::SendMessageA(Hwnd(), LB_GETCURSEL, 0, 0);
    // LB_ERR is -1, and the count check also rejects a current index past the group's slots.
    return current != LB_ERR && static_cast<std::uint32_t>(current) < group_->GetImageCount();
}

const CIconImage* CImageStrip::SelectedImage() const
{
    if (!HasSelection())
        return nullptr;
    return &group_->GetImage(static_cast<std::uint32_t>(::SendMessageA(Hwnd(), LB_GETCURSEL, 0, 0)));
}

bool CImageStrip::CopySelectedImage()
{
    // A failed copy is not worth a message: the clipboard simply keeps what it had.
    try {
        const CIconImage* image = SelectedImage();
        return image && PutImageOnClipboard(*image);
    } catch (...) {
        return false;
    }
}

void CImageStrip::OnContextMenu(LPARAM screenPoint)
{
    RECT selected = {};
    // The current cell's rectangle, left empty when there is none, goes to ContextMenuPoint
    // together with the message's point.
    const LRESULT current = ::SendMessageA(Hwnd(), LB_GETCURSEL, 0, 0);
    if (current != LB_ERR)
        ::SendMessageA(Hwnd(), LB_GETITEMRECT, current, reinterpret_cast<LPARAM>(&selected));
    POINT screen = ContextMenuPoint(Hwnd(), screenPoint, &selected);
    POINT client = screen;
    ::ScreenToClient(Hwnd(), &client);
    const LRESULT hit = ::SendMessageA(Hwnd(), LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
    // The high word is nonzero when the point lies outside the client area; no menu is shown then.
    if (HIWORD(hit) != 0)
        return;
    ::SendMessageA(Hwnd(), LB_SETCURSEL, LOWORD(hit), 0);
    const UINT command = TrackContextMenu(kMenuId, Hwnd(), screen);
    // Copy is handled here, any other nonzero command goes to the top-level window, and 0 means
    // the menu was dismissed.
    if (command == kCopyCommand)
        CopySelectedImage();
    else if (command > 0)
        ::PostMessageA(::GetAncestor(Hwnd(), GA_ROOT), WM_COMMAND, command, 0);
}

void CImageStrip::Paint(HDC given)
{
    // Everything goes through a memory bitmap first: the window itself is never erased.
    PAINTSTRUCT paint = {};
    RECT area = {};
    HDC dc = given;
    // With a DC given (WM_PRINTCLIENT, or WM_PAINT carrying one), the whole client area is drawn;
    // otherwise only the invalid area is drawn.
    if (given)
        ::GetClientRect(Hwnd(), &area);
    else if ((dc = ::BeginPaint(Hwnd(), &paint)) != nullptr)
        area = paint.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (dc && width > 0 && height > 0) {
        CMemoryDc memory(::CreateCompatibleDC(dc));
        CGdiObject bitmap(::CreateCompatibleBitmap(dc, width, height));
        if (memory && bitmap) {
            CSelectObject select(memory.Get(), bitmap.Get());
            ::SetViewportOrgEx(memory.Get(), -area.left, -area.top, nullptr);
            const auto target = reinterpret_cast<WPARAM>(memory.Get());
            ::DefSubclassProc(Hwnd(), WM_ERASEBKGND, target, 0);
            ::DefSubclassProc(Hwnd(), WM_PAINT, target, 0);
            ::BitBlt(dc, area.left, area.top, width, height, memory.Get(), area.left, area.top, SRCCOPY);
        }
    }
    // EndPaint only pairs a BeginPaint made above.
    if (!given && dc)
        ::EndPaint(Hwnd(), &paint);
}

void CImageStrip::OnDetach()
{
    group_.reset();
    font_.Reset();
}

LRESULT CImageStrip::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The highlight has a focused and an unfocused look.
        ::InvalidateRect(Hwnd(), nullptr, TRUE);
        break;
    case WM_ERASEBKGND:
        // The window is never erased; the erase happens in Paint's memory bitmap instead.
        return 1;
    case WM_PAINT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_DRAWITEM:
    // Owner-draw arrives either directly or reflected by the parent at kReflectBase plus the
    // message.
    case kReflectBase + WM_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
    case kReflectBase + WM_MEASUREITEM:
    case WM_DELETEITEM:
    case kReflectBase + WM_DELETEITEM:
        // With fixed-height cells and no item data, measuring and deleting need nothing.
        return 1;
    case WM_COMPAREITEM:
    case kReflectBase + WM_COMPAREITEM:
        // 0 means the items are equal.
        return 0;
    case WM_CONTEXTMENU:
        OnContextMenu(lParam);
        return 0;
    default:
        break;
    }
    // Everything else gets the default handling.
    return Default(msg, wParam, lParam);
}

}  // namespace tw
