// The icon view's exports: the selected group through the save dialog, and every listed
// group into one folder, as .ico files or as PNG images, on a thread of its own.
#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

#include "extraction/ExportNames.h"
#include "extraction/IconExport_win.h"
#include "extraction/IconView_win.h"
#include "extraction/PngExport.h"
#include "extraction/ProcessLock.h"
#include "icon_engine/IcoFile.h"
#include "icon_engine/png/PngFile.h"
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
    if (index < 0 || static_cast<std::size_t>(index) >= RowCount())
        return;
    const IconItemRef ref = list_[RecordOf(index)];
    const CGroupSource source(CIconFileTable::Instance().Get(ref.fileIndex));
    TStdStr target;
    if (!AskExportPath(Hwnd(), source.Info().GetGroupName(ref.groupIndex), target))
        return;
    RememberExportFolder(FolderOf(target));
    const TStdStr failure = ExportGroupTo(source, ref.groupIndex, target);
    if (!failure.empty())
        ShowExportMessage(::GetAncestor(Hwnd(), GA_ROOT), failure, true);
}

std::vector<SExportFile> CIconView::PlanExportAll(const TStdStr& folder, EExistingFiles existing) const
{
    std::vector<TStdStr> bases;
    const int n = static_cast<int>(RowCount());
    bases.reserve(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row)
        bases.push_back(SafeFileName(list_[RecordOf(row)].label));
    return PlanExportFiles(folder, bases, existing);
}

CIconView::SExportReport CIconView::SaveListedGroups(const GroupSaver& save, const CExportAllJob::Finisher& finish)
{
    const CBusyMark busy(*this);
    CExportAllJob job(ShownItems(), save, finish);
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
            report.handled = job.Done();
            report.cancelled = true;
        }
        ::SetEvent(done.Get());
    });
    WaitForExport(job, done.Get());
    worker.join();
    return report;
}

CIconView::SExportReport CIconView::ExportAllTo(const TStdStr& folder, EExistingFiles existing)
{
    const std::vector<SExportFile> plan = PlanExportAll(folder, existing);
    // The files go on the disk together at the end, one flush for the batch; which of them
    // replaced or got numbered names is known from the plan once they are in place.
    CIcoFileBatch batch;
    std::map<TStdStr, std::size_t> planned;
    return SaveListedGroups(
        [&](const CGroupSource& source, std::int32_t group, std::size_t item, SExportReport& report) {
            const TStdStr failure = AddGroupToBatch(batch, source, group, plan[item].path);
            if (failure.empty())
                planned[plan[item].path] = item;
            else
                report.failures.push_back(failure);
        },
        [&](SExportReport& report) {
            std::vector<TStdStr> failed;
            for (const TStdStr& target : batch.Commit(&failed)) {
                const SExportFile& file = plan[planned[target]];
                ++report.written;
                report.replaced += file.replaces ? 1 : 0;
                report.numbered += file.numbered ? 1 : 0;
            }
            for (const TStdStr& target : failed)
                report.failures.push_back(WriteFailureText(target));
        });
}

CIconView::SExportReport CIconView::ExportAllPngTo(const TStdStr& folder)
{
    return SaveListedGroups([&folder](const CGroupSource& source, std::int32_t group, std::size_t,
                                      SExportReport& report) {
        const std::unique_ptr<CIconGroup> images = source.Read(group);
        SPngExportSink sink;
        sink.write = [](const TStdStr& target, const std::vector<std::uint8_t>& png, TStdStr& reason) {
            reason = SavePngTo(png, target);
            return reason.empty();
        };
        sink.failed = [&report](const TStdStr& target, const TStdStr& reason) {
            // The engine's reasons are for logs; the user reads the program's own words.
            report.failures.push_back(
                reason.find(target) != TStdStr::npos
                    ? reason
                    : target + ": " + Translate("The image is damaged or in a form that cannot be saved as PNG."));
        };
        if (!HasReadableImage(*images)) {
            report.failures.push_back(
                FormatText(Translate("The icon group could not be read from %1%."), source.Info().GetPath()));
            return;
        }
        report.written += ExportGroupPngs(*images, source.Info().GetGroupName(group), folder, sink);
    });
}

void CIconView::ShowExportProgress(const CExportAllJob& job)
{
    if (!statusBar_)
        return;
    const unsigned shown = std::min(job.Done() + 1, job.Total());
    statusBar_->SetPaneText(CStatusBar::kDefaultPane,
                            FormatText(Translate("Saving icon %1% of %2%..."), shown, job.Total()));
}

void CIconView::PlaceCancelButton() const
{
    if (!cancelButton_)
        return;
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    ::SetWindowPos(cancelButton_, HWND_TOP, client.right - kCancelWidth - 4, client.bottom - kCancelHeight - 4,
                   kCancelWidth, kCancelHeight, SWP_NOACTIVATE);
}

// The window's thread meanwhile: the messages of every window go on, the progress is painted
// a few times a second, and Esc, the Cancel button, the end of the program or of the view stop
// the job before its next group.
void CIconView::WaitForExport(CExportAllJob& job, HANDLE done)
{
    const TStdStr idleText = statusBar_ ? statusBar_->GetPaneText(CStatusBar::kDefaultPane) : TStdStr();
    export_ = &job;
    cancelButton_ = ::CreateWindowExA(0, "BUTTON", Translate("Cancel").c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                      0, 0, kCancelWidth, kCancelHeight, Hwnd(), nullptr, ::GetModuleHandleA(nullptr),
                                      nullptr);
    if (cancelButton_)
        ::SendMessageA(cancelButton_, WM_SETFONT, ::SendMessageA(Hwnd(), WM_GETFONT, 0, 0), FALSE);
    PlaceCancelButton();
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

void CIconView::ExportAllWith(bool images)
{
    if (RowCount() == 0 || IsBusy())
        return;
    HWND owner = ::GetAncestor(Hwnd(), GA_ROOT);
    TStdStr folder;
    if (!AskExportFolder(owner, LastExportFolder(), folder, images))
        return;
    RememberExportFolder(folder);
    // Files an earlier export left under the same names: the user says once what becomes of
    // them. PNG files are never replaced: the new ones get numbered names.
    EExistingFiles existing = EExistingFiles::kReplace;
    const std::size_t there = images ? 0 : CountReplaced(PlanExportAll(folder, EExistingFiles::kReplace));
    if (there > 0 && !AskReplaceExisting(owner, there, folder, existing))
        return;
    const SExportReport report = images ? ExportAllPngTo(folder) : ExportAllTo(folder, existing);
    if (!Hwnd())
        return;  // the window went meanwhile: nobody to tell
    const unsigned cancelledOf = report.cancelled ? report.total : 0;
    const TStdStr text = images ? PngExportReport(report.written, folder, report.failures, report.handled, cancelledOf)
                                : ExportAllReport(report, folder, report.failures, cancelledOf);
    ShowExportMessage(owner, text, !report.failures.empty() || report.cancelled);
}

void CIconView::ExportAll()
{
    ExportAllWith(false);
}

void CIconView::ExportAllPng()
{
    ExportAllWith(true);
}

void CIconView::SaveSelectedImage()
{
    std::lock_guard<std::recursive_mutex> lock(ProcessLock());
    const int index = Hwnd() ? static_cast<int>(::SendMessageA(Hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                                LVNI_SELECTED))
                             : -1;
    const CIconImage* image = strip_ ? strip_->SelectedImage() : nullptr;
    if (!image || index < 0 || static_cast<std::size_t>(index) >= RowCount())
        return;
    // The strip's group is released when the selection changes; the save dialog may run long.
    const CIconImage chosen = *image;
    TStdStr target;
    if (!AskPngPath(Hwnd(), PngImageBaseName(list_[RecordOf(index)].label, chosen), target))
        return;
    RememberExportFolder(FolderOf(target));
    const TStdStr failure = SaveImageTo(chosen, target);
    if (!failure.empty())
        ShowExportMessage(::GetAncestor(Hwnd(), GA_ROOT), failure, true);
}

}  // namespace tw
