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
    view.Clear();
    if (statusBar && statusBar->Hwnd())
        statusBar->SetPaneText(CIconView::kPathPane, path);
    // A file that cannot be opened yields nothing, whatever its name promises.
    CKernelHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    file.Reset();
    const bool result = view.AddFile(path, kClassAll);
    if (result && view.ItemCount() > 0)
        view.SelectItem(0);
    return result;
}

}  // namespace tw
