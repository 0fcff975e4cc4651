// The folder scan behind Start/Stop: the walk of the whole tree below the folder field's
// folder, every file offered to the icon view with the colour mask of the moment, and the
// thread's messages pumped after every entry so that Stop can land. The view's records grow
// with every file; the view itself, its count and the path being read are shown a few times
// a second, since painting them for every file cost more than reading the files. Showing
// them grows dearer with the count (the list view sizes and arranges all its items, then
// paints a screen of icons), so the pause between two showings grows with what the last one
// cost: showing takes no more than a fifth of the scan, and happens at least once a second.
#include "extraction/ExtractFolderDlg_win.h"

#include <algorithm>

#include "extraction/FolderField.h"
#include "extraction/FolderWalk.h"
#include "framework/core/Translation.h"
#include "resources/resource.h"
#include "framework/core/FormatText.h"
#include "shell/log/DiagnosticLog.h"

namespace tw {
namespace {

constexpr DWORD kStatusInterval = 100;  // the least pause between two showings, milliseconds
constexpr DWORD kShowingShare = 5;      // the pause is at least this many times the showing's cost
constexpr DWORD kLongestPause = 1000;   // however dear, the path and the count move every second

}  // namespace

void CExtractFolderDlg::StartStopScan()
{
    // Start is disabled while the field is blank; a start that comes anyway (a message sent
    // to the button) must not walk "\", the whole current drive.
    if (!running_ && FolderFieldText(FolderText()).empty())
        return;
    running_ = !running_;
    SetItemText(IDC_FOLDER_START, Translate(running_ ? "&Stop" : "&Start Extract").c_str());
    if (!running_) {
        OnScanStopped();
        return;
    }
    const TStdStr folder = FolderFieldText(FolderText());
    SetItemText(IDC_FOLDER_COMBO, folder.c_str());
    history_.AddToHistory(folder, true);
    // The keyboard stays in the dialog: Stop gets it before the field that had it goes grey,
    // so Enter and Esc still reach the dialog while the walk runs.
    FocusControl(IDC_FOLDER_START);
    Enable(IDC_NEW_EXTRACT, false);
    Enable(IDC_FOLDER_COMBO, false);
    Enable(IDC_FOLDER_BROWSE, false);
    view_.Clear();
    {
        // Requests to open a file that come meanwhile wait for the end of the scan.
        const CIconView::CBusyMark busy(view_);
        RunScan();
    }
    // A quit request the pump took while scanning ended the scan; it goes back into the
    // queue now, so the dialog's loop and then the program's own loop end as asked.
    if (quitPending_) {
        quitPending_ = false;
        ::PostQuitMessage(static_cast<int>(quitCode_));
    }
}

void CExtractFolderDlg::RunScan()
{
    const unsigned scan = ++scanNumber_;
    const auto lister = CreatePlatformFolderLister();
    const TStdStr start = lister->AsFolderPath(FolderText());
    if (mainStatus_)
        mainStatus_->SetPaneText(CIconView::kPathPane, start);

    DWORD shownAt = ::GetTickCount() - kStatusInterval;
    DWORD interval = kStatusInterval;
    DWORD showingCost = 0;
    bool shown = false;  // the pump after a showing paints what it changed
    skipped_ = 0;
    CFolderWalk walk(*lister);
    const bool finished = walk.Run(
        start,
        [&](const TStdStr& path) {
            const DWORD now = ::GetTickCount();
            if (now - shownAt >= interval) {
                SetStatusText(path);
                view_.Refresh();
                shownAt = now;
                showingCost = ::GetTickCount() - now;
                shown = true;
            }
            ReadMaskFromBoxes();
            view_.AppendFile(path, mask_);
        },
        [&] {
            const DWORD pumpAt = ::GetTickCount();
            PumpMessages();
            if (shown) {
                showingCost += ::GetTickCount() - pumpAt;
                interval = std::min(kLongestPause, std::max(kStatusInterval, kShowingShare * showingCost));
                shown = false;
            }
            // Stopped, restarted from inside the pump, or the dialog is gone (the program
            // is ending): this walk must not touch anything more.
            if (!running_ || scan != scanNumber_ || !Hwnd())
                walk.RequestStop();
        },
        [&](const TStdStr& path, const TStdStr& reason) {
            // Counted in the final status; the log says which and why.
            ++skipped_;
            DiagnosticLog::Instance().Write(DiagnosticLog::kWarning, "Folder scan skipped " + path + ": " + reason);
        });
    if (finished && Hwnd())
        OnScanFinished();
}

void CExtractFolderDlg::PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quitPending_ = true;
            quitCode_ = msg.wParam;
            if (running_ && Hwnd())
                StartStopScan();
            running_ = false;
            return;
        }
        // The dialog's own keys (Esc for Cancel, Tab) keep working while the walk runs.
        if (Hwnd() && ::IsDialogMessageA(Hwnd(), &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

void CExtractFolderDlg::OnScanStopped()
{
    if (!Hwnd())
        return;
    view_.Refresh();
    TStdStr text = FormatText(Translate("[%1% icon(s) found]"), static_cast<unsigned>(view_.ItemCount()));
    const TStdStr aborted = Translate("extract aborted");
    text += " - ";
    if (!aborted.empty())
        text += aborted;
    SetStatusText(text + SkippedText());
    Enable(IDC_FOLDER_BROWSE, true);
    Enable(IDC_FOLDER_COMBO, true);
    FocusFolderField();
}

TStdStr CExtractFolderDlg::SkippedText() const
{
    return skipped_ ? " - " + FormatText(Translate("%1% entries could not be read (see the log)"), skipped_) : TStdStr();
}

void CExtractFolderDlg::OnScanFinished()
{
    view_.Refresh();
    SetStatusText(FormatText(Translate("[%1% icon(s) found]"), static_cast<unsigned>(view_.ItemCount())) +
                  SkippedText());
    running_ = false;
    SetItemText(IDC_FOLDER_START, Translate("&Start Extract").c_str());
    Enable(IDC_NEW_EXTRACT, true);
    FocusControl(IDC_NEW_EXTRACT);
    Enable(IDC_FOLDER_START, false);
}

}  // namespace tw
