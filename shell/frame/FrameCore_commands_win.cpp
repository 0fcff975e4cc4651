// Commands of the frame's base part: the panes, Exit, the recent files, and the routes of
// the extraction, export, copy and locate commands to the work that carries them out.
#include "shell/frame/FrameCore.h"

#include "resources/resource.h"
#include "shell/settings/SettingsStore.h"

namespace tw {

bool CFrameCore::OnBaseCommand(UINT id, HWND control)
{
    if (id >= ID_RECENT_FIRST && id <= ID_RECENT_LAST) {
        OnRecentFile(id);
        return true;
    }
    switch (id) {
    case ID_APP_EXIT:
        ::PostMessageA(Hwnd(), WM_CLOSE, 0, 0);
        return true;
    case ID_PANE_INFORMATION:
        TogglePane(false);
        return true;
    case ID_PANE_EXPLORER:
        TogglePane(true);
        return true;
    case ID_PANE_CLOSE:
        // The close button of a pane does what the pane's menu item does.
        if (control && control == explorerContainer_.Hwnd())
            TogglePane(true);
        else if (control && control == informationContainer_.Hwnd())
            TogglePane(false);
        return true;
    case ID_EXTRACT_FILE:  // the Open dialog, then ExtractFile
    case ID_COPY_TO_CLIPBOARD:
    case ID_COPY_FILE_PATH:
    case ID_EXTRACT_FOLDER:  // the folder scan dialog
    case ID_EXPORT:
    case ID_EXPORT_ALL:
    case ID_EXPORT_ALL_PNG:
    case ID_SAVE_IMAGE:
    case ID_LOCATE:
        return OnExtractionCommand(id);
    case ID_VIEW_DISTINCT_ICONS:
    case ID_VIEW_SEARCH:
    case ID_VIEW_FIND_BAR:
    case ID_OTHER_FILES:
        return OnFindCommand(id);
    default:
        return false;
    }
}

void CFrameCore::TogglePane(bool explorer)
{
    std::uint32_t bit = explorer ? frame::kExplorerHidden : frame::kInformationHidden;
    bool visible = explorer ? IsExplorerPaneVisible() : IsInformationPaneVisible();
    // The pane on screen decides which way the bit goes: a stored value that disagrees with
    // it (edited while the program runs) must not turn a click into no change at all.
    bool hide = visible;
    SettingsStore* store = SettingsStore::Instance();
    if (store) {
        std::uint32_t flags = store->GetInt(settings::kSettings, settings::kViewFlags, settings::kViewFlagsDefault);
        flags = hide ? (flags | bit) : (flags & ~bit);
        store->SetInt(settings::kSettings, settings::kViewFlags, flags);
    }
    if (explorer)
        vertical_.SetSinglePane(hide ? CSplitter::kRight : CSplitter::kBoth);
    else
        horizontal_.SetSinglePane(hide ? CSplitter::kTop : CSplitter::kBoth);
    UpdateLayout();
    UpdateCommandStates();
}

void CFrameCore::OnRecentFile(UINT id)
{
    recentFiles_.OnCommand(id, [this](const TStdStr& path) { return ExtractFile(path); });
}

}  // namespace tw
