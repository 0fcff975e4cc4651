#include "framework/win/WindowTexts.h"

#include <commctrl.h>

#include <functional>
#include <map>
#include <tuple>

namespace tw {
namespace {

const int kMaxMenuText = 1024;
const int kMaxWindowText = 1024;

// Which text of a handle: its own, or an item of a menu, toolbar, rebar, tab control or
// list view header.
enum class TextKind { kWindow, kMenuItem, kButton, kBand, kTab, kColumn };

// What a walk wrote into a text last time and the English text it was made from. A text
// still showing what was written is translated from that English text, never from what it
// shows: two texts alike in one language ("&Ansicht" for View and for Tools) stay apart
// in the next. A text the program has changed since is taken as it shows.
struct Origin {
    TStdStr english;
    TStdStr shown;
};
using OriginKey = std::tuple<const void*, TextKind, int>;

std::map<OriginKey, Origin>& Origins()
{
    static std::map<OriginKey, Origin> origins;
    return origins;
}

// Forgets the texts of windows and menus that are gone.
void ForgetDestroyed()
{
    auto& origins = Origins();
    for (auto it = origins.begin(); it != origins.end();) {
        const void* handle = std::get<0>(it->first);
        const bool menu = std::get<1>(it->first) == TextKind::kMenuItem;
        const bool alive = menu ? ::IsMenu(static_cast<HMENU>(const_cast<void*>(handle)))
                                : ::IsWindow(static_cast<HWND>(const_cast<void*>(handle)));
        it = alive ? std::next(it) : origins.erase(it);
    }
}

// A menu text's halves at its first tab, each on its own ("&Open...\tCtrl+O").
TStdStr EachHalf(const TStdStr& text, TStdStr (*convert)(const TStdStr&))
{
    const std::size_t tab = text.find('\t');
    if (tab == TStdStr::npos)
        return convert(text);
    return convert(text.substr(0, tab)) + "\t" + convert(text.substr(tab + 1));
}

// The text a shown text becomes in the current language, remembered for the next walk.
TStdStr Retranslate(const OriginKey& key, const TStdStr& shown)
{
    auto& origins = Origins();
    auto it = origins.find(key);
    const TStdStr english =
        it != origins.end() && it->second.shown == shown ? it->second.english : EachHalf(shown, &EnglishOf);
    TStdStr now = EachHalf(english, &TranslateEnglish);
    origins[key] = {english, now};
    return now;
}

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
void TranslateItems(HWND control, TextKind kind, int count, UINT get, UINT set, void (*point)(TItem&, char*))
{
    for (int i = 0; i < count; ++i) {
        char text[kMaxWindowText] = {};
        TItem item = {};
        point(item, text);
        ::SendMessageA(control, get, i, reinterpret_cast<LPARAM>(&item));
        if (!text[0])
            continue;
        SetIfChanged(text, Retranslate({control, kind, i}, text), [&](char* now) {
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
            SetIfChanged(text, Retranslate({window, TextKind::kWindow, 0}, text),
                         [&](char* now) { ::SetWindowTextA(window, now); });
    }
    if (type == TOOLBARCLASSNAMEA) {
        TranslateItems(window, TextKind::kButton, Count(window, TB_BUTTONCOUNT), TB_GETBUTTONINFOA, TB_SETBUTTONINFOA,
                       &PointButton);
    } else if (type == REBARCLASSNAMEA) {
        TranslateItems(window, TextKind::kBand, Count(window, RB_GETBANDCOUNT), RB_GETBANDINFOA, RB_SETBANDINFOA,
                       &PointBand);
    } else if (type == WC_TABCONTROLA) {
        TranslateItems(window, TextKind::kTab, Count(window, TCM_GETITEMCOUNT), TCM_GETITEMA, TCM_SETITEMA, &PointTab);
    } else if (type == WC_LISTVIEWA) {
        HWND header = reinterpret_cast<HWND>(::SendMessageA(window, LVM_GETHEADER, 0, 0));
        TranslateItems(window, TextKind::kColumn, Count(header, HDM_GETITEMCOUNT), LVM_GETCOLUMNA, LVM_SETCOLUMNA,
                       &PointColumn);
    }
    // The program's links show their label as window text, and its picture buttons ask for
    // their tooltips when shown, so both are up to date with the above.
}

void TranslateMenuTree(HMENU menu)
{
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
            SetIfChanged(text, Retranslate({menu, TextKind::kMenuItem, i}, text), [&](char* now) {
                MENUITEMINFOA change = {};
                change.cbSize = sizeof(change);
                change.fMask = MIIM_STRING;
                change.dwTypeData = now;
                ::SetMenuItemInfoA(menu, i, TRUE, &change);
            });
        }
        if (info.hSubMenu)
            TranslateMenuTree(info.hSubMenu);
    }
}

void TranslateTree(HWND window, const char* keepClass)
{
    TranslateOneWindow(window, keepClass);
    if (!(::GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) {
        if (HMENU menu = ::GetMenu(window))
            TranslateMenuTree(menu);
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
    ForgetDestroyed();
    TranslateMenuTree(menu);
}

void TranslateWindowTexts(HWND window, const char* keepClass)
{
    if (!window)
        return;
    ForgetDestroyed();
    TranslateTree(window, keepClass);
}

}  // namespace tw
