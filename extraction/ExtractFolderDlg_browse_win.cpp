// The browse button: the system's folder browser, opened at the folder already typed.
#include <shlobj.h>

#include "extraction/ExtractFolderDlg_win.h"
#include "extraction/FolderField.h"
#include "framework/core/Translation.h"
#include "resources/resource.h"

namespace tw {
namespace {

// What the browser's callback needs once it is up.
struct SBrowseStart {
    TStdStr folder;
    HICON icon = nullptr;
};

int CALLBACK BrowseCallback(HWND browser, UINT msg, LPARAM, LPARAM data)
{
    const auto* start = reinterpret_cast<const SBrowseStart*>(data);
    switch (msg) {
    case BFFM_INITIALIZED:
        if (start->icon)
            ::SendMessageA(browser, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(start->icon));
        ::SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(start->folder.c_str()));
        return 0;
    case BFFM_VALIDATEFAILEDA:
        return 1;  // a typed name that is no folder keeps the browser open
    default:
        return 0;
    }
}

}  // namespace

void CExtractFolderDlg::OnBrowse()
{
    SBrowseStart start;
    start.folder = FolderText();
    if (start.folder.empty())
        start.folder = "c:\\";
    CIconHandle icon(pictures_ ? ImageList_GetIcon(pictures_, kDialogPicture, ILD_NORMAL) : nullptr);
    start.icon = icon.Get();
    const TStdStr title = Translate("Select a directory...");

    BROWSEINFOA info = {};
    info.hwndOwner = Hwnd();
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_EDITBOX | BIF_VALIDATE | BIF_NEWDIALOGSTYLE |
                   BIF_NONEWFOLDERBUTTON;
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(&start);
    LPITEMIDLIST chosen = ::SHBrowseForFolderA(&info);
    if (!chosen)
        return;
    char path[MAX_PATH] = {};
    const bool isFolder = ::SHGetPathFromIDListA(chosen, path) != FALSE;
    ::CoTaskMemFree(chosen);
    if (!isFolder)
        return;
    SetItemText(IDC_FOLDER_COMBO, path);
    UpdateStartFromText();
}

}  // namespace tw
