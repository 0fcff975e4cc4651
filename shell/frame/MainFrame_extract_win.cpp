// Extraction from a file in the main frame: the icon view and the image strip in their
// panes, "Extract from File...", the road every single file takes into the view, and the
// copy commands.
#include "extraction/ExtractFile_win.h"
#include "icon_engine/win/ResourceModule_win.h"
#include "resources/resource.h"
#include "shell/frame/FrameCore.h"
#include "shell/frame/FrameExtraction.h"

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
    AddMessageHandler(extraction_.get());
}

bool CFrameCore::ExtractFile(const TStdStr& path)
{
    if (!extraction_)
        return false;
    statusBar_.ShowIdleText();
    if (tw::ExtractFile(extraction_->View(), &statusBar_, path))
        return true;
    TStdStr reason = ExtractionFailureText(path);
    if (!reason.empty())
        SetStatusText(CStatusBar::kDefaultPane, reason);
    return false;
}

void CFrameCore::OnExtractFromFile()
{
    CBusyMark busy(*this);
    TStdStr path;
    if (AskFileToExtract(Hwnd(), path) && ExtractFile(path))
        recentFiles_.Add(path);
}

bool CFrameCore::OnExtractionCommand(UINT id)
{
    switch (id) {
    case ID_EXTRACT_FILE:
        OnExtractFromFile();
        return true;
    case ID_COPY_TO_CLIPBOARD:
        if (extraction_)
            extraction_->Strip().CopySelectedImage();
        return true;
    case ID_COPY_FILE_PATH:
        if (extraction_)
            extraction_->View().CopySelectedPath();
        return true;
    default:
        return false;
    }
}

}  // namespace tw
