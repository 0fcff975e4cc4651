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
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size())
        return;
    const IconItemRef ref = items_[index];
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
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const TStdStr label = i < labels_.size() ? labels_[i]
                                                 : CFileIconInfo(CIconFileTable::Instance().Get(items_[i].fileIndex))
                                                       .GetGroupName(items_[i].groupIndex);
        bases.push_back(SafeFileName(label));
    }
    return PlanExportFiles(folder, bases, existing);
}

CIconView::SExportReport CIconView::ExportAllTo(const TStdStr& folder, EExistingFiles existing)
{
    std::lock_guard<std::recursive_mutex> lock(ProcessLock());
    SExportReport report;
    const std::vector<SExportFile> plan = PlanExportAll(folder, existing);
    const TStdStr idleText = statusBar_ ? statusBar_->GetPaneText(CStatusBar::kDefaultPane) : TStdStr();
    const unsigned count = static_cast<unsigned>(plan.size());
    // Items of one file follow each other: the file is opened once for all of them.
    std::unique_ptr<CGroupSource> source;
    DWORD shown = 0;
    for (unsigned i = 0; i < count; ++i) {
        const IconItemRef ref = items_[i];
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
        const TStdStr failure = ExportGroupTo(*source, ref.groupIndex, plan[i].path);
        if (!failure.empty()) {
            report.failures.push_back(failure);
            continue;
        }
        ++report.written;
        report.replaced += plan[i].replaces ? 1 : 0;
        report.numbered += plan[i].numbered ? 1 : 0;
    }
    if (statusBar_)
        statusBar_->SetPaneText(CStatusBar::kDefaultPane, idleText);
    return report;
}

void CIconView::ExportAll()
{
    if (items_.empty())
        return;
    HWND owner = ::GetAncestor(Hwnd(), GA_ROOT);
    TStdStr folder;
    if (!AskExportFolder(owner, LastExportFolder(), folder))
        return;
    RememberExportFolder(folder);
    // Files an earlier export left under the same names: the user says once what becomes of them.
    EExistingFiles existing = EExistingFiles::kReplace;
    const std::size_t there = CountReplaced(PlanExportAll(folder, EExistingFiles::kReplace));
    if (there > 0 && !AskReplaceExisting(owner, there, folder, existing))
        return;
    HCURSOR old = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    const SExportReport report = ExportAllTo(folder, existing);
    ::SetCursor(old);
    ShowExportMessage(owner, ExportAllReport(report, folder, report.failures), !report.failures.empty());
}

}  // namespace tw
