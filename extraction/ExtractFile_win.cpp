#include "extraction/ExtractFile_win.h"

#include <commdlg.h>

#include <mutex>

#include "extraction/ProcessLock.h"
#include "framework/core/Translation.h"
#include "framework/win/Handles.h"

namespace tw {

TStdStr ExtractDialogFilter()
{
    static const char* const kFilters[][2] = {
        {"Programs (*.DLL;*.EXE;*.CPL;*.DRV;*.OCX;*.SCR;*.ICL)", "*.DLL;*.EXE;*.CPL;*.DRV;*.OCX;*.SCR;*.ICL"},
        {"Icons & Libraries (*.ICO;*.ICL)", "*.ICO;*.ICL"},
        {"All Files (*.*)", "*.*"},
    };
    TStdStr filter;
    for (const auto& entry : kFilters) {
        filter += Translate(entry[0]);
        filter += '\0';
        filter += entry[1];
        filter += '\0';
    }
    filter += '\0';
    return filter;
}

bool AskFileToExtract(HWND owner, TStdStr& path)
{
    // Nothing about the dialog is remembered: the first filter and the system's folder each time.
    const TStdStr filter = ExtractDialogFilter();
    char file[MAX_PATH] = {};
    char title[256] = {};
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof(file);
    dialog.lpstrFileTitle = title;
    dialog.nMaxFileTitle = sizeof(title);
    dialog.lpstrDefExt = "DLL";
    dialog.Flags = OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING;
    if (!::GetOpenFileNameA(&dialog))
        return false;
    path = file;
    return true;
}

bool ExtractFile(CIconView& view, CStatusBar* statusBar, const TStdStr& path)
{
    std::lock_guard<std::recursive_mutex> lock(ProcessLock());
    if (!view.Hwnd())
        return false;
    // A file that cannot be opened yields nothing, whatever its name promises. Whether the
    // file yields a group is known before the view is touched: a file without icons leaves
    // on screen what the user had there, a scan's results as much as one file's icons.
    CKernelHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    file.Reset();
    const CFileIconInfo info(path);
    if (info.GetGroupCount() <= 0)
        return false;
    view.Clear();
    if (statusBar && statusBar->Hwnd())
        statusBar->SetPaneText(CIconView::kPathPane, path);
    view.AddFile(info, kClassAll);
    if (view.ItemCount() > 0)
        view.SelectItem(0);
    return true;
}

}  // namespace tw
