/*
 * Keeps a tab control that fills this window's client area, and one page window per tab, with the
 * pages_ index matching the tab index. Adding a page or switching tabs hides every page but
 * active_. UpdateLayout fits the active page into the tab control's display area.
 */
#include "framework/win/TabView.h"

#include <commctrl.h>

namespace tw {
namespace {
const char kTabViewClass[] = "TarnwickTabView";

// TCM_INSERTITEMA and TCM_SETITEMA take a writable text pointer, so the title is copied.
void SendItemText(HWND tabs, UINT message, int index, const TStdStr& title)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    TStdStr text = title;
    item.pszText = &text[0];
    ::SendMessageA(tabs, message, index, reinterpret_cast<LPARAM>(&item));
}
}  // namespace

HWND CTabView::Create(HWND parent)
{
    RegisterClass(kTabViewClass, CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    RECT rect = {0, 0, 0, 0};
    HWND hwnd = CWindowImpl::Create(kTabViewClass, parent, rect, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    if (!hwnd)
        return nullptr;
    tabs_ = ::CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER, 0, 0,
                              0, 0, hwnd, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return hwnd;
}

int CTabView::AddPage(HWND page, const TStdStr& title)
{
    int index = static_cast<int>(pages_.size());
    // The new tab goes at the end, so its index is the page count before the push.
    SendItemText(tabs_, TCM_INSERTITEMA, index, title);
    pages_.push_back(page);
    // Later pages are hidden at once, so only the active page shows.
    if (active_ < 0)
        SetActivePage(index);
    else
        ::ShowWindow(page, SW_HIDE);
    UpdateLayout();
    return index;
}

HWND CTabView::Page(int index) const
{
    return index >= 0 && index < PageCount() ? pages_[index] : nullptr;
}

TStdStr CTabView::PageTitle(int index) const
{
    char buffer[256] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    // Titles longer than the buffer come back cut, and a failed query gives an empty title.
    item.cchTextMax = sizeof(buffer);
    if (!::SendMessageA(tabs_, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item)))
        return TStdStr();
    return buffer;
}

void CTabView::SetPageTitle(int index, const TStdStr& title)
{
    SendItemText(tabs_, TCM_SETITEMA, index, title);
    UpdateLayout();
}

void CTabView::SetActivePage(int index)
{
    // Out-of-range indexes are ignored, so active_ names an existing page or stays -1.
    if (index < 0 || index >= PageCount())
        return;
    active_ = index;
    ::SendMessageA(tabs_, TCM_SETCURSEL, index, 0);
    // SW_SHOWNA shows the page without activating it.
    for (int i = 0; i < PageCount(); ++i)
        ::ShowWindow(pages_[i], i == index ? SW_SHOWNA : SW_HIDE);
    UpdateLayout();
}

void CTabView::UpdateLayout()
{
    if (!Hwnd())
        return;
    // The tab control goes to the bottom of the z-order and the page to the top, so the page is
    // drawn over the tab control's display area.
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    ::SetWindowPos(tabs_, HWND_BOTTOM, 0, 0, client.right, client.bottom, SWP_NOACTIVATE);
    // With FALSE, TCM_ADJUSTRECT shrinks the window rectangle to the display area below the tabs.
    RECT display = client;
    ::SendMessageA(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    if (HWND page = Page(active_))
        ::SetWindowPos(page, HWND_TOP, display.left, display.top, display.right - display.left,
                       display.bottom - display.top, SWP_NOACTIVATE);
}

bool CTabView::OnMessage(CMessage& m)
{
    switch (m.msg) {
    case WM_SIZE:
        UpdateLayout();
        return true;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(m.lParam);
        if (header->hwndFrom == tabs_ && header->code == TCN_SELCHANGE) {
            // After a tab click, the control's current selection is read back and its page is
            // shown.
            SetActivePage(static_cast<int>(::SendMessageA(tabs_, TCM_GETCURSEL, 0, 0)));
            return true;
        }
        return ForwardNotifications(m);
    }
    default:
        return ForwardNotifications(m);
    }
}

}  // namespace tw
