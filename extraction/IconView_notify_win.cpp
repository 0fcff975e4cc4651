// The icon view's answers to the list view and to the user: display data, selection,
// count texts and the context menu.
#include <windowsx.h>

#include <cstring>
#include <mutex>

#include "extraction/IconView_win.h"
#include "extraction/ProcessLock.h"
#include "framework/core/Translation.h"
#include "icon_engine/win/Clipboard_win.h"
#include "icon_engine/win/ContextMenu_win.h"
#include "icon_engine/FileIconInfo.h"
#include "framework/win/KeyboardMenu_win.h"
#include "framework/win/Reflect_win.h"
#include "framework/core/FormatText.h"

namespace tw {

void CIconView::OnGetDispInfo(NMLVDISPINFOA& info)
{
    LVITEMA& item = info.item;
    if (item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= RowCount())
        return;
    if ((item.mask & LVIF_TEXT) && item.iSubItem == 0 && item.pszText && item.cchTextMax > 0)
        ::lstrcpynA(item.pszText, RowLabel(item.iItem).c_str(), item.cchTextMax);
    if (item.mask & LVIF_IMAGE)
        item.iImage = cache_.Slot(list_, RecordOf(item.iItem));
}

// Typing in the view selects the next item whose label starts with what was typed.
LRESULT CIconView::OnFindItem(const NMLVFINDITEMA& find) const
{
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz)
        return -1;
    const std::size_t start = find.iStart < 0 ? 0 : static_cast<std::size_t>(find.iStart);
    if (!Choosing())
        return static_cast<LRESULT>(list_.FindLabel(find.lvfi.psz, start));
    // Among the rows shown: the records of these rows, searched in row order.
    const std::size_t n = RowCount();
    for (std::size_t row = 0; row < n; ++row) {
        const std::size_t k = (start + row) % n;
        const TStdStr& label = list_[RecordOf(static_cast<int>(k))].label;
        if (label.size() >= std::strlen(find.lvfi.psz) && ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, label.c_str(),
                                                                        static_cast<int>(std::strlen(find.lvfi.psz)), find.lvfi.psz,
                                                                        -1) == CSTR_EQUAL)
            return static_cast<LRESULT>(k);
    }
    return -1;
}

void CIconView::OnItemChanged(const NMLISTVIEW& change)
{
    // Only a newly selected item counts; losing the selection or the focus changes nothing.
    if (change.iItem < 0 || !(change.uChanged & LVIF_STATE) || change.uNewState != (LVIS_SELECTED | LVIS_FOCUSED))
        return;
    std::lock_guard<std::recursive_mutex> lock(ProcessLock());
    ShowCountText(change.iItem);
    if (!strip_ || static_cast<std::size_t>(change.iItem) >= RowCount())
        return;
    strip_->ShowGroup(cache_.ReadGroup(list_, RecordOf(change.iItem)));
}

void CIconView::SetCountPane(const TStdStr& text, CIconHandle icon)
{
    if (!statusBar_)
        return;
    statusBar_->SetPaneText(kCountPane, text);
    statusBar_->SetPaneIcon(kCountPane, std::move(icon));
}

void CIconView::ShowCountText(std::int32_t index)
{
    const unsigned n = static_cast<unsigned>(ItemCount());
    if (index == -1) {
        SetCountPane(Choosing() ? FormatText(Translate("%1% of %2% icon(s) shown"), n, static_cast<unsigned>(list_.size()))
                                : FormatText(Translate("%1% icon(s)"), n),
                     CIconHandle());
        return;
    }
    const int slot = cache_.Slot(list_, RecordOf(index));
    SetCountPane(FormatText(Translate("%1% of %2% icon(s)"), static_cast<unsigned>(index) + 1, n),
                 CIconHandle(slot >= 0 ? ImageList_GetIcon(cache_.ImageList(), slot, ILD_NORMAL) : nullptr));
}

void CIconView::ShowNoIcons()
{
    SetCountPane(Translate("no available icons"), CIconHandle());
    if (statusBar_)
        statusBar_->SetPaneText(kPathPane, TStdStr());
}

bool CIconView::CopySelectedPath() const
{
    const TStdStr path = FirstSelectedPath();
    return !path.empty() && CopyTextToClipboard(Hwnd(), path);
}

void CIconView::OnContextMenu(POINT screen)
{
    const UINT command = TrackContextMenu(kMenuId, Hwnd(), screen);
    if (command == kCopyPathCommand)
        CopySelectedPath();
    else if (command == kExportCommand)
        ExportSelected();
    else if (command > 0)
        ::PostMessageA(::GetAncestor(Hwnd(), GA_ROOT), WM_COMMAND, command, 0);
}

LRESULT CIconView::OnNotify(const NMHDR& header)
{
    switch (header.code) {
    case LVN_GETDISPINFOA:
        OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOA*>(const_cast<NMHDR*>(&header)));
        return 0;
    case LVN_ODFINDITEMA:
        return OnFindItem(*reinterpret_cast<const NMLVFINDITEMA*>(&header));
    case LVN_ITEMCHANGED:
        OnItemChanged(*reinterpret_cast<const NMLISTVIEW*>(&header));
        return 0;
    case LVN_ITEMACTIVATE:
        // A double-click or Enter on an icon means "save this one": the frame's Export.
        if (reinterpret_cast<const NMITEMACTIVATE*>(&header)->iItem >= 0)
            ::PostMessageA(::GetAncestor(Hwnd(), GA_ROOT), WM_COMMAND, kExportCommand, 0);
        return 0;
    default:
        return 0;
    }
}

LRESULT CIconView::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case kReflectBase + WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_SIZE: {
        // Items are never arranged by themselves; without this a narrower view would leave
        // them where they were, past its right edge behind a scroll bar.
        const LRESULT result = Default(msg, wParam, lParam);
        if (wParam != SIZE_MINIMIZED) {
            ::SendMessageA(Hwnd(), LVM_ARRANGE, LVA_DEFAULT, 0);
            PlaceCancelButton();
        }
        return result;
    }
    case WM_COMMAND:
        if (export_ && cancelButton_ && reinterpret_cast<HWND>(lParam) == cancelButton_) {
            export_->Cancel();
            return 0;
        }
        return Default(msg, wParam, lParam);
    case WM_PAINT: {
        // The files read for the icons of one paint are opened once for all of them.
        const CIconCache::CSession session(cache_);
        return Default(msg, wParam, lParam);
    }
    case WM_CONTEXTMENU: {
        RECT focused = {LVIR_BOUNDS};
        const int item = static_cast<int>(::SendMessageA(Hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
        if (item < 0 || !::SendMessageA(Hwnd(), LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&focused)))
            focused = RECT{};
        OnContextMenu(ContextMenuPoint(Hwnd(), lParam, &focused));
        return 0;
    }
    default:
        return Default(msg, wParam, lParam);
    }
}

}  // namespace tw
