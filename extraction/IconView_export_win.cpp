// The icon view's exports: the selected group through the save dialog, and every listed
// group into one folder.
#include <algorithm>
#include <mutex>
#include <thread>

#include "extraction/ExportNames.h"
#include "extraction/IconExport_win.h"
#include "extraction/IconView_win.h"
#include "extraction/ProcessLock.h"
#include "framework/core/Translation.h"
#include "framework/win/Handles.h"
#include "icon_engine/PathParts.h"
#include "framework/core/FormatText.h"

namespace tw {
namespace {

constexpr DWORD kProgressMs = 100;
constexpr int kCancelWidth = 88;
constexpr int kCancelHeight = 26;

}  // namespace

void CIconView::ExportSelected()
{
    std::lock_guard<std::recursive_mutex> lock(ProcessLock());
    const int index = Hwnd() ? static_cast<int>(::SendMessageA(Hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                                LVNI_SELECTED))
                             : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= list_.size())
        return;
    const IconItemRef ref = list_[index];
    const CGroupSource source(CIconFileTable::Instance().Get(ref.fileIndex));
    TStdStr target;
    if (!AskExportPath(Hwnd(), source.Info().GetGroupName(ref.groupIndex), target))
        return;
    lastExportFolder_ = FolderOf(target);
    const TStdStr failure = ExportGroupTo(source, ref.groupIndex, target);
    if (!failure.empty())
        ShowExportMessage(::GetAncestor(Hwnd(), GA_ROOT), failure, true);
}

CIconView::SExportReport CIconView::ExportAllTo(const TStdStr& folder)
{
    const CBusyMark busy(*this);
    CExportAllJob job(std::vector<IconItemRef>(list_.begin(), list_.end()), folder);
    SExportReport report;
    const CKernelHandle done(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!done)
        return job.Run();
    std::thread worker([&] {
        // Nothing may leave the thread: a failure ends the export with what was saved.
        try {
            report = job.Run();
        } catch (...) {
            report.total = job.Total();
            report.cancelled = true;
        }
        ::SetEvent(done.Get());
    });
    WaitForExport(job, done.Get());
    worker.join();
    return report;
}

void CIconView::ShowExportProgress(const CExportAllJob& job)
{
    if (!statusBar_)
        return;
    const unsigned shown = std::min(job.Done() + 1, job.Total());
    statusBar_->SetPaneText(CStatusBar::kDefaultPane,
                            FormatText(Translate("Saving icon %1% of %2%..."), shown, job.Total()));
}

// The window's thread meanwhile: the messages of every window go on, the progress is painted
// a few times a second, and Esc, the Cancel button, the end of the program or of the view stop
// the job before its next group.
void CIconView::WaitForExport(CExportAllJob& job, HANDLE done)
{
    const TStdStr idleText = statusBar_ ? statusBar_->GetPaneText(CStatusBar::kDefaultPane) : TStdStr();
    export_ = &job;
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    cancelButton_ = ::CreateWindowExA(0, "BUTTON", Translate("Cancel").c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                      client.right - kCancelWidth - 4, client.bottom - kCancelHeight - 4, kCancelWidth,
                                      kCancelHeight, Hwnd(), nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (cancelButton_)
        ::SendMessageA(cancelButton_, WM_SETFONT, ::SendMessageA(Hwnd(), WM_GETFONT, 0, 0), FALSE);
    ShowExportProgress(job);
    bool quit = false;
    WPARAM quitCode = 0;
    while (::MsgWaitForMultipleObjects(1, &done, FALSE, kProgressMs, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = msg.wParam;
                job.Cancel();
                break;
            }
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
                job.Cancel();
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (!Hwnd())
            job.Cancel();
        ShowExportProgress(job);
    }
    export_ = nullptr;
    if (cancelButton_)
        ::DestroyWindow(cancelButton_);
    cancelButton_ = nullptr;
    if (statusBar_ && Hwnd())
        statusBar_->SetPaneText(CStatusBar::kDefaultPane, idleText);
    // A quit request taken here goes back into the queue for the program's own loop.
    if (quit)
        ::PostQuitMessage(static_cast<int>(quitCode));
}

void CIconView::ExportAll()
{
    if (list_.empty() || IsBusy())
        return;
    HWND owner = ::GetAncestor(Hwnd(), GA_ROOT);
    TStdStr folder;
    if (!AskExportFolder(owner, lastExportFolder_, folder))
        return;
    lastExportFolder_ = folder;
    const SExportReport report = ExportAllTo(folder);
    if (!Hwnd())
        return;  // the window went meanwhile: nobody to tell
    ShowExportMessage(owner, ExportAllReport(report.written, folder, report.failures, report.cancelled ? report.total : 0),
                      !report.failures.empty() || report.cancelled);
}

}  // namespace tw
