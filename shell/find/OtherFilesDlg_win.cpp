/*
 * Fills a list box with the given paths and acts on the one chosen. Locate, OK or a double click
 * closes the dialog and then hands the path to the locator; Copy puts it on the clipboard. Rows
 * are added in vector order, so Chosen reads the path from files_ by the list's selection index.
 */
#include "shell/find/OtherFilesDlg_win.h"

#include <algorithm>

#include "icon_engine/win/Clipboard_win.h"
#include "resources/resource.h"

namespace tw {

COtherFilesDlg::COtherFilesDlg(std::vector<TStdStr> files, Locator locate)
    : CDialogImpl(IDD_OTHER_FILES), files_(std::move(files)), locate_(std::move(locate))
{
}

BOOL COtherFilesDlg::OnInitDialog()
{
    HWND list = Item(IDC_OTHER_FILES_LIST);
    HDC dc = ::GetDC(list);
    // Text is measured in the list's own font so that the widest extent matches what the list
    // draws; the old font goes back before the DC is released.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    for (const TStdStr& file : files_) {
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(file.c_str()));
        SIZE extent = {};
        ::GetTextExtentPoint32A(dc, file.c_str(), static_cast<int>(file.size()), &extent);
        widest = std::max(widest, extent.cx);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    // Long paths scroll sideways instead of being cut.
    ::SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
    ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    ::SetFocus(list);
    // FALSE keeps the focus given to the list above.
    return FALSE;
}

TStdStr COtherFilesDlg::Chosen() const
{
    const LRESULT chosen = ::SendMessageA(Item(IDC_OTHER_FILES_LIST), LB_GETCURSEL, 0, 0);
    return chosen >= 0 && static_cast<std::size_t>(chosen) < files_.size() ? files_[static_cast<std::size_t>(chosen)]
                                                                           : TStdStr();
}

bool COtherFilesDlg::OnCommand(UINT id, UINT code, HWND control)
{
    const bool locate = id == IDC_OTHER_FILES_LOCATE || id == IDOK ||
                        (id == IDC_OTHER_FILES_LIST && code == LBN_DBLCLK);
    if (locate) {
        const TStdStr file = Chosen();
        if (!file.empty()) {
            EndDialog(IDOK);
            if (locate_)
                locate_(file);
        }
        return true;
    }
    if (id == IDC_OTHER_FILES_COPY) {
        const TStdStr file = Chosen();
        if (!file.empty())
            CopyTextToClipboard(Hwnd(), file);
        return true;
    }
    return CDialogImpl::OnCommand(id, code, control);
}

}  // namespace tw
