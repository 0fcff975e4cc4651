#include "framework/win/WindowTexts.h"

#include <commctrl.h>

#include <functional>

namespace tw {
namespace {

const int kMaxMenuText = 1024;
const int kMaxWindowText = 1024;

TStdStr WindowText(HWND window)
{
    char text[kMaxWindowText] = {};
    ::GetWindowTextA(window, text, kMaxWindowText);
    return text;
}

void SetIfChanged(const TStdStr& old, const TStdStr& now, const std::function<void(char*)>& set)
{
    if (now != old) {
        TStdStr copy = now;
        set(&copy[0]);
    }
}

// The texts of count items of a control, each read and written by index through one
// structure that point aims at a text buffer.
template <class TItem>
void TranslateItems(HWND control, int count, UINT get, UINT set, void (*point)(TItem&, char*))
{
    for (int i = 0; i < count; ++i) {
        char text[kMaxWindowText] = {};
        TItem item = {};
        point(item, text);
        ::SendMessageA(control, get, i, reinterpret_cast<LPARAM>(&item));
        if (!text[0])
            continue;
        SetIfChanged(text, Translate(text), [&](char* now) {
            point(item, now);
            ::SendMessageA(control, set, i, reinterpret_cast<LPARAM>(&item));
        });
    }
}

void PointButton(TBBUTTONINFOA& info, char* text)
{
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
    info.pszText = text;
    info.cchText = kMaxWindowText;
}

void PointBand(REBARBANDINFOA& info, char* text)
{
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_TEXT;
    info.lpText = text;
    info.cch = kMaxWindowText;
}

void PointTab(TCITEMA& item, char* text)
{
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = kMaxWindowText;
}

void PointColumn(LVCOLUMNA& column, char* text)
{
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = kMaxWindowText;
}

int Count(HWND control, UINT message)
{
    return control ? static_cast<int>(::SendMessageA(control, message, 0, 0)) : 0;
}

void TranslateOneWindow(HWND window, const char* keepClass)
{
    char className[64] = {};
    ::GetClassNameA(window, className, sizeof(className));
    const TStdStr type = className;
    if (type != "ComboBox" && type != "Edit" && !(keepClass && type == keepClass)) {
        const TStdStr text = WindowText(window);
        if (!text.empty())
            SetIfChanged(text, Translate(text), [&](char* now) { ::SetWindowTextA(window, now); });
    }
    if (type == TOOLBARCLASSNAMEA) {
        TranslateItems(window, Count(window, TB_BUTTONCOUNT), TB_GETBUTTONINFOA, TB_SETBUTTONINFOA, &PointButton);
    } else if (type == REBARCLASSNAMEA) {
        TranslateItems(window, Count(window, RB_GETBANDCOUNT), RB_GETBANDINFOA, RB_SETBANDINFOA, &PointBand);
    } else if (type == WC_TABCONTROLA) {
        TranslateItems(window, Count(window, TCM_GETITEMCOUNT), TCM_GETITEMA, TCM_SETITEMA, &PointTab);
    } else if (type == WC_LISTVIEWA) {
        HWND header = reinterpret_cast<HWND>(::SendMessageA(window, LVM_GETHEADER, 0, 0));
        TranslateItems(window, Count(header, HDM_GETITEMCOUNT), LVM_GETCOLUMNA, LVM_SETCOLUMNA, &PointColumn);
    }
    // The program's links show their label as window text, and its picture buttons ask for
    // their tooltips when shown, so both are up to date with the above.
}

void TranslateTree(HWND window, const char* keepClass)
{
    TranslateOneWindow(window, keepClass);
    if (!(::GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) {
        if (HMENU menu = ::GetMenu(window))
            TranslateMenuTexts(menu);
    }
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        TranslateTree(child, keepClass);
}

}  // namespace

TStdStr TranslateMenuText(const TStdStr& text)
{
    const std::size_t tab = text.find('\t');
    if (tab == TStdStr::npos)
        return Translate(text);
    return Translate(text.substr(0, tab)) + "\t" + Translate(text.substr(tab + 1));
}

void TranslateMenuTexts(HMENU menu)
{
    if (!menu)
        return;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[kMaxMenuText] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = kMaxMenuText;
        if (!::GetMenuItemInfoA(menu, i, TRUE, &info) || (info.fType & MFT_SEPARATOR))
            continue;
        if (text[0]) {
            SetIfChanged(text, TranslateMenuText(text), [&](char* now) {
                MENUITEMINFOA change = {};
                change.cbSize = sizeof(change);
                change.fMask = MIIM_STRING;
                change.dwTypeData = now;
                ::SetMenuItemInfoA(menu, i, TRUE, &change);
            });
        }
        if (info.hSubMenu)
            TranslateMenuTexts(info.hSubMenu);
    }
}

void TranslateWindowTexts(HWND window, const char* keepClass)
{
    if (window)
        TranslateTree(window, keepClass);
}

}  // namespace tw
