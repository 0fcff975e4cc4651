// The icon view's exports: the selected group through the save dialog, and every listed
// group into one folder.
#include <mutex>

#include "extraction/ExportNames.h"
#include "extraction/IconExport_win.h"
#include "extraction/IconView_win.h"
#include "extraction/ProcessLock.h"
#include "framework/core/Translation.h"
#include "icon_engine/PathParts.h"
#include "framework/core/FormatText.h"

namespace tw {
namespace {

constexpr DWORD kProgressMs = 100;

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
    std::lock_guard<std::recursive_mutex> lock(ProcessLock());
    SExportReport report;
    const TStdStr idleText = statusBar_ ? statusBar_->GetPaneText(CStatusBar::kDefaultPane) : TStdStr();
    const unsigned count = static_cast<unsigned>(list_.size());
    // Items of one file follow each other: the file is opened once for all of them.
    std::unique_ptr<CGroupSource> source;
    DWORD shown = 0;
    for (unsigned i = 0; i < count; ++i) {
        const IconItemRef ref = list_[i];
        const TStdStr& path = CIconFileTable::Instance().Get(ref.fileIndex);
        if (!source || source->Info().GetPath() != path)
            source = std::make_unique<CGroupSource>(path);
        // The progress is painted a few times a second, not once per file.
        if (statusBar_ && (i == 0 || ::GetTickCount() - shown >= kProgressMs)) {
            shown = ::GetTickCount();
            statusBar_->SetPaneText(CStatusBar::kDefaultPane,
                                    FormatText(Translate("Saving icon %1% of %2%..."), i + 1, count));
            ::UpdateWindow(statusBar_->Hwnd());
        }
        const TStdStr target = FreeIcoPath(folder, SafeFileName(source->Info().GetGroupName(ref.groupIndex)));
        const TStdStr failure = ExportGroupTo(*source, ref.groupIndex, target);
        if (failure.empty())
            ++report.written;
        else
            report.failures.push_back(failure);
    }
    if (statusBar_)
        statusBar_->SetPaneText(CStatusBar::kDefaultPane, idleText);
    return report;
}

void CIconView::ExportAll()
{
    if (list_.empty())
        return;
    HWND owner = ::GetAncestor(Hwnd(), GA_ROOT);
    TStdStr folder;
    if (!AskExportFolder(owner, lastExportFolder_, folder))
        return;
    lastExportFolder_ = folder;
    HCURSOR old = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    const SExportReport report = ExportAllTo(folder);
    ::SetCursor(old);
    ShowExportMessage(owner, ExportAllReport(report.written, folder, report.failures), !report.failures.empty());
}

}  // namespace tw
