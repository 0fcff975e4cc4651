/*
 * Provides the scaffolding the GUI tests share: a visible top-level host window, a message pump, a
 * clipboard reader, and a 32-bit snapshot of a window's client area that tests scan for drawn
 * pixels. The host's OnMessage offers each message to the children registered through ReflectFor,
 * in the order they were registered, so their notifications come back to them as reflected
 * messages. Tests create the host first, register each child, and pump messages before they read
 * pixels or the clipboard.
 */
#include "GuiHost.h"

#include <algorithm>

#include "framework/win/Reflect_win.h"
#include "resources/resource.h"

namespace twtest {

namespace {
constexpr char kHostClass[] = "TarnwickExtractionTestHost";
}

CGuiHost::CGuiHost()
{
    // A system colour index plus one is the Win32 way of naming a system colour as a class
    // background brush.
    RegisterClass(kHostClass, CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // The window is created visible, so the screen capture path of CClientPicture can read back
    // what was actually painted.
    Create(kHostClass, nullptr, RECT{0, 0, 900, 700}, "Extraction test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    statusBar_.Create(Hwnd(), IDW_STATUS_BAR, "Ready", WS_CHILD | WS_VISIBLE);
    // Two panes with ids 1 and 2, 300 and 200 pixels wide; PaneText looks panes up by these ids.
    statusBar_.SetPanes({1, 2}, {300, 200});
}

CGuiHost::~CGuiHost()
{
    // Destroys the window only when creation produced one.
    if (Hwnd())
        ::DestroyWindow(Hwnd());
}

bool CGuiHost::OnMessage(tw::CMessage& m)
{
    // The first child whose ReflectToControl claims the message ends the search, with its answer
    // left in m.result; when no child claims it, false hands the message on to default handling.
    for (HWND child : reflected_) {
        if (tw::ReflectToControl(child, m.msg, m.wParam, m.lParam, m.result))
            return true;
    }
    return false;
}

void PumpMessages()
{
    MSG msg;
    // Removes messages until the queue is empty and never waits for new ones, so only what is
    // already queued gets handled.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

Bytes ReadClipboard(UINT format)
{
    Bytes bytes;
    // When the clipboard cannot be opened, the result is empty, the same as when the format is
    // absent.
    if (!::OpenClipboard(nullptr))
        return bytes;
    if (HANDLE data = ::GetClipboardData(format)) {
        if (const auto* p = static_cast<const std::uint8_t*>(::GlobalLock(data))) {
            // GlobalSize can be larger than what was written, so callers check for at least the
            // expected length rather than an exact one.
            bytes.assign(p, p + ::GlobalSize(data));
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return bytes;
}

CClientPicture::CClientPicture(HWND hwnd, Source source)
{
    RECT client = {};
    ::GetClientRect(hwnd, &client);
    width_ = client.right;
    height_ = client.bottom;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width_;
    // A negative height makes the DIB top-down, so row 0 is the top row and At can index it as y *
    // width + x.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC dc = ::CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // kScreen forces a synchronous repaint and copies from the window's DC, so it sees what
    // WM_PAINT drew, as long as the window is on screen and uncovered; otherwise the window paints
    // straight into the memory DC through WM_PRINTCLIENT.
    if (source == kScreen) {
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        HDC screen = ::GetDC(hwnd);
        ::BitBlt(dc, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
        ::ReleaseDC(hwnd, screen);
    } else {
        ::SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    }
    ::GdiFlush();
    // The pixels are copied out before the bitmap is freed; GdiFlush first makes sure GDI has
    // finished writing into the bits.
    const auto* p = static_cast<const std::uint32_t*>(bits);
    pixels_.assign(p, p + std::size_t{1} * width_ * height_);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

COLORREF CClientPicture::At(int x, int y) const
{
    // The top byte is dropped, and the 0x00RRGGBB value is reordered into a COLORREF: 0x00102030
    // becomes RGB(0x10, 0x20, 0x30). at() throws for a point outside the picture.
    const std::uint32_t p = pixels_.at(std::size_t{1} * y * width_ + x) & 0xFFFFFF;
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

RECT CClientPicture::BoundsOfOthers(const RECT& area, COLORREF background) const
{
    // Starts inverted, so when every pixel matches the background the result keeps left >= right
    // and top >= bottom; tests read that as "nothing drawn".
    RECT bounds = {area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (At(x, y) == background)
                continue;
            bounds.left = std::min<LONG>(bounds.left, x);
            bounds.top = std::min<LONG>(bounds.top, y);
            // Right and bottom are exclusive, so a single differing pixel at (5, 7) gives {5, 7,
            // 6, 8}.
            bounds.right = std::max<LONG>(bounds.right, x + 1);
            bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
        }
    }
    return bounds;
}

std::string WineSystemFile(const char* name)
{
    return std::string("Z:\\usr\\lib\\i386-linux-gnu\\wine\\i386-windows\\") + name;
}

}  // namespace twtest
