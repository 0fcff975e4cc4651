// The icon view's exports: the selected group through the save dialog, and every listed
// group into one folder.
#include <mutex>

#include "extraction/ExportNames.h"
#include "extraction/IconExport_win.h"
#include "extraction/IconView_win.h"
#include "extraction/PngExport.h"
#include "extraction/ProcessLock.h"
#include "icon_engine/IcoFile.h"
#include "icon_engine/png/PngFile.h"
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

CIconView::SExportReport CIconView::SaveListedGroups(const GroupSaver& save)
{
    std::lock_guard<std::recursive_mutex> lock(ProcessLock());
    SExportReport report;
    const TStdStr idleText = statusBar_ ? statusBar_->GetPaneText(CStatusBar::kDefaultPane) : TStdStr();
    const unsigned count = static_cast<unsigned>(items_.size());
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
        save(*source, ref.groupIndex, i, report);
    }
    if (statusBar_)
        statusBar_->SetPaneText(CStatusBar::kDefaultPane, idleText);
    return report;
}

CIconView::SExportReport CIconView::ExportAllTo(const TStdStr& folder, EExistingFiles existing)
{
    const std::vector<SExportFile> plan = PlanExportAll(folder, existing);
    return SaveListedGroups([&plan](const CGroupSource& source, std::int32_t group, std::size_t item,
                                    SExportReport& report) {
        const TStdStr failure = ExportGroupTo(source, group, plan[item].path);
        if (!failure.empty()) {
            report.failures.push_back(failure);
            return;
        }
        ++report.written;
        report.replaced += plan[item].replaces ? 1 : 0;
        report.numbered += plan[item].numbered ? 1 : 0;
    });
}

CIconView::SExportReport CIconView::ExportAllPngTo(const TStdStr& folder)
{
    return SaveListedGroups([&folder](const CGroupSource& source, std::int32_t group, std::size_t,
                                      SExportReport& report) {
        const std::unique_ptr<CIconGroup> images = source.Read(group);
        SPngExportSink sink;
        sink.write = [&report](const TStdStr& target, const std::vector<std::uint8_t>& png, TStdStr& reason) {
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

void CIconView::ExportAllWith(bool images)
{
    if (items_.empty())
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
    HCURSOR old = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    const SExportReport report = images ? ExportAllPngTo(folder) : ExportAllTo(folder, existing);
    ::SetCursor(old);
    const TStdStr text = images ? PngExportReport(report.written, folder, report.failures)
                                : ExportAllReport(report, folder, report.failures);
    ShowExportMessage(owner, text, !report.failures.empty());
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
    if (!image || index < 0 || static_cast<std::size_t>(index) >= items_.size())
        return;
    // The strip's group is released when the selection changes; the save dialog may run long.
    const CIconImage chosen = *image;
    const IconItemRef ref = items_[index];
    const CFileIconInfo info(CIconFileTable::Instance().Get(ref.fileIndex));
    TStdStr target;
    if (!AskPngPath(Hwnd(), PngImageBaseName(info.GetGroupName(ref.groupIndex), chosen), target))
        return;
    RememberExportFolder(FolderOf(target));
    const TStdStr failure = SaveImageTo(chosen, target);
    if (!failure.empty())
        ShowExportMessage(::GetAncestor(Hwnd(), GA_ROOT), failure, true);
}

}  // namespace tw
