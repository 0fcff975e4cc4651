// Finding among the listed icons in the main frame: Distinct Icons Only (View menu and the
// find bar's toggle), the search box (Ctrl+E) and the size drop-down, all applied to the
// icon view's rows as soon as they change and kept in the settings; and the list of the
// other files that hold the icon of a distinct row.
#include "extraction/ShownGroups.h"
#include "resources/resource.h"
#include "shell/find/OtherFilesDlg_win.h"
#include "shell/frame/FrameCore.h"
#include "shell/frame/FrameExtraction.h"
#include "shell/settings/SettingsStore.h"

namespace tw {

void CFrameCore::LoadFindChoice()
{
    find_ = tw::LoadFindChoice(SettingsStore::Instance());
    findBar_.SetChoice(find_);
    ApplyFindChoice();
}

void CFrameCore::SaveFindChoice() const
{
    tw::SaveFindChoice(SettingsStore::Instance(), find_);
}

void CFrameCore::ApplyFindChoice()
{
    if (extraction_) {
        SShowOptions options;
        options.distinct = find_.distinct;
        options.search = find_.search;
        options.filter.size = find_.size;
        extraction_->View().SetShowOptions(options);
    }
    UpdateCommandStates();
}

void CFrameCore::OnFindBarChanged()
{
    const SFindChoice shown = findBar_.Choice();
    if (shown.search == find_.search && shown.size == find_.size)
        return;
    find_.search = shown.search;
    find_.size = shown.size;
    ApplyFindChoice();
}

bool CFrameCore::OnFindCommand(UINT id)
{
    switch (id) {
    case ID_VIEW_DISTINCT_ICONS:
        find_.distinct = !find_.distinct;
        ApplyFindChoice();
        return true;
    case ID_VIEW_SEARCH:
        // The box is reached even when its band was hidden.
        if (!rebar_.IsBandVisible(IDW_BAND_FIND)) {
            rebar_.ShowBand(IDW_BAND_FIND, true);
            UpdateLayout();
        }
        findBar_.FocusSearch();
        UpdateCommandStates();
        return true;
    case ID_VIEW_FIND_BAR:
        rebar_.ShowBand(IDW_BAND_FIND, !rebar_.IsBandVisible(IDW_BAND_FIND));
        UpdateLayout();
        UpdateCommandStates();
        return true;
    case ID_OTHER_FILES:
        ShowOtherFiles();
        return true;
    default:
        return false;
    }
}

void CFrameCore::ShowOtherFiles()
{
    if (!extraction_)
        return;
    std::vector<TStdStr> files = extraction_->View().SelectedOtherFiles();
    if (files.empty())
        return;
    CBusyMark busy(*this);
    UpdateCommandStates();
    COtherFilesDlg dialog(std::move(files), [this](const TStdStr& path) {
        if (!IsExplorerPaneVisible())
            TogglePane(true);
        extraction_->Tree().Locate(path);
    });
    dialog.DoModal(Hwnd());
}

void CFrameCore::UpdateFindStates()
{
    states_.Check(ID_VIEW_DISTINCT_ICONS, find_.distinct);
    states_.Check(ID_VIEW_FIND_BAR, rebar_.IsBandVisible(IDW_BAND_FIND));
    states_.Enable(ID_OTHER_FILES, extraction_ && extraction_->View().SelectedCopies() > 1);
}

}  // namespace tw
