// Drawing one cell of the image strip: the highlight, the label and the image.
#include <algorithm>

#include "icon_engine/ColourClass.h"
#include "icon_engine/win/IconRender_win.h"
#include "icon_engine/win/ImageStrip_win.h"

namespace tw {

namespace {

// ETO_OPAQUE with no text fills the rectangle in the background colour; the DC keeps that
// background colour afterwards.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    ::SetBkColor(dc, colour);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void VerticalGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom)
{
    // TRIVERTEX channels are 16-bit, so each 8-bit value moves into the high byte: 0xFA becomes
    // 0xFA00.
    auto vertex = [](LONG x, LONG y, COLORREF c) {
        TRIVERTEX v = {};
        v.x = x;
        v.y = y;
        v.Red = static_cast<COLOR16>(GetRValue(c) << 8);
        v.Green = static_cast<COLOR16>(GetGValue(c) << 8);
        v.Blue = static_cast<COLOR16>(GetBValue(c) << 8);
        return v;
    };
    TRIVERTEX vertices[2] = {vertex(rect.left, rect.top, top), vertex(rect.right, rect.bottom, bottom)};
    // One rectangle from vertex 0 at the top left to vertex 1 at the bottom right, shaded from top
    // to bottom.
    GRADIENT_RECT span = {0, 1};
    ::GradientFill(dc, vertices, 2, &span, 1, GRADIENT_FILL_RECT_V);
}

}  // namespace

void DrawSelectionHighlight(HDC dc, bool focused, RECT rect, COLORREF background)
{
    // 0xFFFFFFFF has its top byte set, so no RGB value can be mistaken for it.
    if (background == 0xFFFFFFFF)
        background = ::GetSysColor(COLOR_WINDOW);
    CGdiObject outer(::CreatePen(PS_SOLID, 1, focused ? RGB(170, 200, 245) : RGB(220, 220, 220)));
    CGdiObject inner(::CreatePen(PS_SOLID, 1, focused ? RGB(230, 250, 250) : RGB(245, 245, 245)));
    CGdiObject brush(::CreateSolidBrush(background));
    // RestoreDC undoes the pen and brush selections before the holders release those objects at
    // return.
    const int saved = ::SaveDC(dc);
    // The fill comes first so that the corners outside the rounded frames show the background; the
    // outer frame, the inner frame one pixel in, and the gradient two pixels in follow.
    FillSolid(dc, rect, background);
    ::SelectObject(dc, brush.Get());
    ::SelectObject(dc, outer.Get());
    ::RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 5, 5);
    ::InflateRect(&rect, -1, -1);
    ::SelectObject(dc, inner.Get());
    ::RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 2, 2);
    ::InflateRect(&rect, -1, -1);
    if (focused)
        VerticalGradient(dc, rect, RGB(210, 240, 250), RGB(185, 215, 250));
    else
        VerticalGradient(dc, rect, RGB(250, 250, 250), RGB(235, 235, 235));
    ::RestoreDC(dc, saved);
}

void CImageStrip::DrawItem(const DRAWITEMSTRUCT& item)
{
    // With no group, or with an index past its slots, nothing is drawn.
    if (!group_ || item.itemID >= group_->GetImageCount())
        return;
    // A change of focus alone needs no drawing: the cell shows no focus rectangle, and
    // drawing the label and the image again over themselves would thicken them.
    if ((item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0)
        return;
    HDC dc = item.hDC;
    const COLORREF background = ::GetSysColor(COLOR_WINDOW);
    // The cell leaves a gap of 6 pixels at the right and bottom between neighbouring cells.
    const RECT cell = {item.rcItem.left, item.rcItem.top, item.rcItem.right - 6, item.rcItem.bottom - 6};
    // A cell that has just lost the selection is filled with the window colour so its old
    // highlight goes.
    if (item.itemState & ODS_SELECTED)
        DrawSelectionHighlight(dc, ::GetFocus() == Hwnd(), cell, background);
    else if (item.itemAction & ODA_SELECT)
        FillSolid(dc, cell, background);

    const CIconImage& image = group_->GetImage(item.itemID);
    // A slot without a header keeps only its highlight, with no label or image.
    if (!image.HasHeader())
        return;
    TStdStr label = FormatImageLabel(image);
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkMode(dc, TRANSPARENT);
    {
        // The stock GUI font stands in when CreateLabelFont made none.
        CSelectObject font(dc, font_ ? font_.Get() : ::GetStockObject(DEFAULT_GUI_FONT));
        // Under the image square, as wide as it, so that label and image share their centre.
        RECT text = {cell.left, cell.top + kImageBox, cell.right, cell.bottom};
        ::DrawTextA(dc, label.c_str(), static_cast<int>(label.size()), &text,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // Images larger than kMaxDrawn are shrunk to 48 and centred in the 120-pixel box: a width of
    // 32 gives an offset of 44.
    const int w = std::min(image.Width(), kMaxDrawn);
    const int h = std::min(image.Height(), kMaxDrawn);
    const int x = cell.left + (kImageBox - w) / 2;
    const int y = cell.top + (kImageBox - h) / 2;
    // The icon is made for this draw only, and its handle holder takes it at the end of the scope.
    if (const CIconHandle icon = MakeIcon(image))
        ::DrawIconEx(dc, x, y, icon.Get(), w, h, 0, nullptr, DI_NORMAL);
}

}  // namespace tw
