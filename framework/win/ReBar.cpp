/*
 * Wraps a common-controls rebar whose bands are found by the identifier given at insertion. Each
 * call that takes an id turns it into the current band index with RB_IDTOINDEX and then sends one
 * band message, so no index is stored and none goes stale when bands move. Create must run first;
 * until then the queries return 0, -1 or nullptr.
 */
#include "framework/win/ReBar.h"

namespace tw {

HWND CReBar::Create(HWND parent)
{
    hwnd_ = ::CreateWindowExA(WS_EX_TOOLWINDOW, REBARCLASSNAMEA, "",
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT |
                                  RBS_BANDBORDERS | RBS_AUTOSIZE | CCS_NODIVIDER | CCS_TOP,
                              0, 0, 100, 100, parent, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (hwnd_) {
        // An empty REBARINFO, with mask zero, sets no image list for the bar.
        REBARINFO info = {};
        info.cbSize = sizeof(info);
        ::SendMessageA(hwnd_, RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
    }
    return hwnd_;
}

bool CReBar::AddBand(HWND child, UINT id, bool newRow, int width, UINT extraStyle)
{
    // The child's current window size becomes the band's minimum height and its ideal width, so
    // the child must already have its final size. Inserting at index -1 appends the band after all
    // others.
    RECT rect = {};
    ::GetWindowRect(child, &rect);
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_ID | RBBIM_SIZE | RBBIM_IDEALSIZE;
    band.fStyle = RBBS_CHILDEDGE | RBBS_GRIPPERALWAYS | extraStyle;
    // RBBS_BREAK starts a new row with this band.
    if (newRow)
        band.fStyle |= RBBS_BREAK;
    band.hwndChild = child;
    band.wID = id;
    band.cxMinChild = 0;
    band.cyMinChild = rect.bottom - rect.top;
    band.cx = width;
    band.cxIdeal = rect.right - rect.left;
    return ::SendMessageA(hwnd_, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)) != 0;
}

void CReBar::UpdateBandChildSize(UINT id, int idealWidth, int height, int minWidth, bool fit)
{
    int index = IdToIndex(id);
    if (index < 0)
        return;
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
    band.cxMinChild = minWidth;
    band.cyMinChild = height;
    band.cxIdeal = idealWidth;
    if (fit) {
        // The band's width counts its gripper and edges as well as the child.
        RECT border = {};
        ::SendMessageA(hwnd_, RB_GETBANDBORDERS, index, reinterpret_cast<LPARAM>(&border));
        // For example, an ideal width of 200 with reported borders of 12 on the left and 2 on the
        // right gives cx 214.
        band.fMask |= RBBIM_SIZE;
        band.cx = idealWidth + border.left + border.right;
    }
    ::SendMessageA(hwnd_, RB_SETBANDINFOA, index, reinterpret_cast<LPARAM>(&band));
}

int CReBar::BandCount() const
{
    return hwnd_ ? static_cast<int>(::SendMessageA(hwnd_, RB_GETBANDCOUNT, 0, 0)) : 0;
}

int CReBar::IdToIndex(UINT id) const
{
    return hwnd_ ? static_cast<int>(::SendMessageA(hwnd_, RB_IDTOINDEX, id, 0)) : -1;
}

HWND CReBar::BandChild(UINT id) const
{
    int index = IdToIndex(id);
    if (index < 0)
        return nullptr;
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILD;
    ::SendMessageA(hwnd_, RB_GETBANDINFOA, index, reinterpret_cast<LPARAM>(&band));
    return band.hwndChild;
}

UINT CReBar::BandStyle(int index) const
{
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE;
    // A failed query, such as an index past the last band, reads as style 0.
    if (!::SendMessageA(hwnd_, RB_GETBANDINFOA, index, reinterpret_cast<LPARAM>(&band)))
        return 0;
    return band.fStyle;
}

bool CReBar::SetBandStyle(int index, UINT style)
{
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE;
    band.fStyle = style;
    return ::SendMessageA(hwnd_, RB_SETBANDINFOA, index, reinterpret_cast<LPARAM>(&band)) != 0;
}

bool CReBar::IsBandVisible(UINT id) const
{
    int index = IdToIndex(id);
    // A band that does not exist counts as hidden.
    return index >= 0 && !(BandStyle(index) & RBBS_HIDDEN);
}

bool CReBar::ShowBand(UINT id, bool show)
{
    int index = IdToIndex(id);
    return index >= 0 && ::SendMessageA(hwnd_, RB_SHOWBAND, index, show ? TRUE : FALSE) != 0;
}

int CReBar::Height() const
{
    // Zero when the bar was never created or is hidden, so a caller can subtract the height from
    // its layout in every case.
    if (!IsWindow() || !::IsWindowVisible(hwnd_))
        return 0;
    RECT rect = {};
    ::GetWindowRect(hwnd_, &rect);
    return rect.bottom - rect.top;
}

}  // namespace tw
