// Context menus asked for from the keyboard (Shift+F10, the menu key): WM_CONTEXTMENU then
// carries the point (-1, -1), and the menu belongs at the item the keyboard works on, not
// at the screen's corner.
#pragma once

#include <windows.h>
#include <windowsx.h>

namespace tw {

// The screen point at which the menu of a WM_CONTEXTMENU opens: the message's own point for
// the mouse; from the keyboard the centre of item (client coordinates of window), or the
// window's top-left corner when item is null or empty.
inline POINT ContextMenuPoint(HWND window, LPARAM lParam, const RECT* item)
{
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (point.x != -1 || point.y != -1)
        return point;
    point = {0, 0};
    if (item && !::IsRectEmpty(item))
        point = {(item->left + item->right) / 2, (item->top + item->bottom) / 2};
    ::ClientToScreen(window, &point);
    return point;
}

}  // namespace tw
