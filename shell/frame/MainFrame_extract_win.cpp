// Extraction from a file in the main frame: the explorer tree, the icon view and the image
// strip in their panes, "Extract from File...", the road every single file takes into the
// view, and the export, locate and copy commands.
#include "extraction/ExtractFile_win.h"
#include "extraction/ExtractFolderDlg_win.h"
#include "framework/win/ImageRegistry.h"
#include "icon_engine/win/ResourceModule_win.h"
#include "resources/resource.h"
#include "shell/frame/FrameCore.h"
#include "shell/frame/FrameExtraction.h"
#include "shell/frame/FrameImages.h"
#include "shell/ProductIdentity.h"
#include "shell/settings/RegistrySettingsStore_win.h"
#include "shell/log/ProgramLog_win.h"

namespace tw {

void CFrameCore::InstallExtractionPanes()
{
    // The program reads modules through the system's loader from the first file on.
    SetDefaultResourceLoader(&Win32ResourceLoader());
    extraction_ = std::make_unique<CExtractionPanes>(statusBar_);
    if (!panes_.iconView)
        panes_.iconView = extraction_->MakeIconViewPane();
    if (!panes_.imageStrip)
        panes_.imageStrip = extraction_->MakeImageStripPane();
    // The recent files are the user's own choices: browsing the tree does not enter them.
    if (!panes_.explorer)
        panes_.explorer = extraction_->MakeExplorerPane([this](const TStdStr& path) { ExtractFile(path); });
    extraction_->SetSelectionHandler([this] { UpdateCommandStates(); });
    AddMessageHandler(extraction_.get());
    // A request kept while the view was busy is carried out from the frame's queue.
    extraction_->View().SetIdleHandler([this] {
        if (!deferredPath_.empty() && Hwnd())
            ::PostMessageA(Hwnd(), kOpenPendingPaths, 0, 0);
    });
}

bool CFrameCore::DeferWhileBusy(const TStdStr& path, bool remember)
{
    if (!extraction_ || !extraction_->View().IsBusy())
        return false;
    // A request that came while a scan or an export works on the view's records would clear
    // them under it: it waits, and a later one replaces it.
    deferredPath_ = path;
    deferredRemember_ = remember;
    return true;
}

bool CFrameCore::ExtractFile(const TStdStr& path)
{
    if (!extraction_)
        return false;
    if (DeferWhileBusy(path, false))
        return true;
    statusBar_.ShowIdleText();
    if (tw::ExtractFile(extraction_->View(), &statusBar_, path))
        return true;
    LogFailedOpen(DiagnosticLog::Instance(), path);
    TStdStr reason = ExtractionFailureText(path);
    if (!reason.empty())
        SetStatusText(CStatusBar::kDefaultPane, reason);
    return false;
}

void CFrameCore::ExtractAndRemember(const TStdStr& path)
{
    if (DeferWhileBusy(path, true))
        return;
    if (ExtractFile(path))
        recentFiles_.Add(path);
}

TStdStr CFrameCore::SelectedIconPath() const
{
    return extraction_ ? extraction_->View().FirstSelectedPath() : TStdStr();
}

void CFrameCore::OnExtractFromFile()
{
    CBusyMark busy(*this);
    TStdStr path;
    if (AskFileToExtract(Hwnd(), path))
        ExtractAndRemember(path);
}

void CFrameCore::OnDropFiles(HDROP drop)
{
    // Of several files dropped at once the first is read; a folder starts nothing.
    char path[MAX_PATH] = {};
    bool named = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0) > 0 && ::DragQueryFileA(drop, 0, path, MAX_PATH) > 0;
    ::DragFinish(drop);
    DWORD attributes = named ? ::GetFileAttributesA(path) : INVALID_FILE_ATTRIBUTES;
    if (!named || (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)))
        return;
    CBusyMark busy(*this);
    ExtractAndRemember(path);
}

void CFrameCore::OnExtractFromFolder()
{
    if (!extraction_ || extraction_->View().IsBusy())
        return;
    CBusyMark busy(*this);
    UpdateCommandStates();
    // The folder history lives under the key of the settings store in use.
    const auto* store = dynamic_cast<RegistrySettingsStore*>(SettingsStore::Instance());
    CExtractFolderDlg dialog(extraction_->View(), &statusBar_,
                             CImageRegistry::Instance().List(frame::images::kCommandPictures),
                             store ? store->ProductKeyPath() : TStdStr(product::kProductKeyPath));
    dialog.DoModal(Hwnd());
}

void CFrameCore::OnExportAll(bool images)
{
    if (!extraction_)
        return;
    CBusyMark busy(*this);
    UpdateCommandStates();
    if (images)
        extraction_->View().ExportAllPng();
    else
        extraction_->View().ExportAll();
}

bool CFrameCore::HasListedIcons() const
{
    return extraction_ && extraction_->View().ItemCount() > 0;
}

bool CFrameCore::OnExtractionCommand(UINT id)
{
    switch (id) {
    case ID_EXTRACT_FILE:
        OnExtractFromFile();
        return true;
    case ID_EXTRACT_FOLDER:
        OnExtractFromFolder();
        return true;
    case ID_COPY_TO_CLIPBOARD:
        if (extraction_)
            extraction_->Strip().CopySelectedImage();
        return true;
    case ID_COPY_FILE_PATH:
        if (extraction_)
            extraction_->View().CopySelectedPath();
        return true;
    case ID_EXPORT:
        if (extraction_)
            extraction_->View().ExportSelected();
        return true;
    case ID_EXPORT_ALL:
        OnExportAll(false);
        return true;
    case ID_EXPORT_ALL_PNG:
        OnExportAll(true);
        return true;
    case ID_SAVE_IMAGE:
        if (extraction_)
            extraction_->View().SaveSelectedImage();
        return true;
    case ID_LOCATE:
        if (extraction_)
            extraction_->Locate();
        return true;
    default:
        return false;
    }
}

}  // namespace tw
