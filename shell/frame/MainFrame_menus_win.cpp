// The frame's menus beyond their commands: the pictures beside the items, the prompts in
// the status bar, the tooltips of the toolbar buttons, and the window's size limits.
#include "shell/frame/MainFrame.h"

#include <shellapi.h>

#include "framework/core/Translation.h"
#include "framework/win/ImageRegistry.h"
#include "framework/win/StringResources.h"
#include "resources/resource.h"
#include "shell/frame/FrameImages.h"
#include "shell/frame/FrameToolbarTable.h"

namespace tw {

// Registers four lists of 16-pixel pictures with the shared registry, then maps command ids to a
// list and an index, so a menu item finds its picture by command id.
void CMainFrame::RegisterMenuPictures()
{
    namespace images = frame::images;
    CImageRegistry& registry = CImageRegistry::Instance();
    registry.RegisterList(images::kCommandPictures, LoadMaskedImageList(IDB_COMMAND_PICTURES, 16), true);
    // The toolbar's list is the only one also given a separate list for disabled buttons.
    registry.RegisterList(images::kToolbarSmall, LoadMaskedImageList(IDB_TOOLBAR_SMALL, 16), true,
                          LoadMaskedImageList(IDB_TOOLBAR_SMALL_DISABLED, 16));
    registry.RegisterList(images::kWindowCommands, LoadMaskedImageList(IDB_WINDOW_COMMANDS, 16), true);
    registry.RegisterList(images::kHelpCommands, LoadMaskedImageList(IDB_HELP_COMMANDS, 16), true);

    // The window's own commands, in the system menu.
    const UINT windowCommands[] = {SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
    // The index is the command's place in the array, so SC_RESTORE takes picture 0 and SC_CLOSE
    // picture 3; the bitmap's order and the count of 4 must follow the array.
    for (unsigned i = 0; i < 4; ++i)
        registry.MapCommand(windowCommands[i], MakePicture(images::kWindowCommands, i));
    const UINT helpCommands[] = {ID_HELP_HOMEPAGE, ID_HELP_TELL_FRIEND, ID_HELP_FEEDBACK};
    // As above with 3 pictures: the homepage command takes picture 0 and feedback picture 2.
    for (unsigned i = 0; i < 3; ++i)
        registry.MapCommand(helpCommands[i], MakePicture(images::kHelpCommands, i));
    // Menu items that are also toolbar buttons show the button's picture.
    for (const frame::ToolbarButtonEntry& entry : frame::kStandardButtons) {
        // Entries whose command is 0 get no picture; the others reuse the button's image index in
        // the small toolbar list.
        if (entry.command != 0)
            registry.MapCommand(entry.command, MakePicture(images::kToolbarSmall, static_cast<unsigned>(entry.image)));
    }
}

// Reloads every translated text the frame shows, then lays it out again once, after all sizes have
// changed.
void CMainFrame::RefreshTexts()
{
    commandBar_.UpdateButtons();
    SIZE menuSize = commandBar_.IdealSize();
    // A translated menu changes the menu bar's width, so its band is resized with its full width
    // as the minimum, keeping the menu bar whole as CreateBars does.
    rebar_.UpdateBandChildSize(IDW_BAND_MENU, menuSize.cx, menuSize.cy, menuSize.cx);
    toolbar_.ReloadLabels();
    findBar_.RefreshTexts();
    explorerContainer_.SetTitle(Translate(LoadResourceString(IDS_EXPLORER_TITLE)));
    informationTabs_.SetPageTitle(0, Translate(LoadResourceString(IDS_ICON_PAGE_TITLE)));
    // Read before the idle text is replaced: only a pane still showing the old idle text gets the
    // new one, while a prompt or failure reason stays.
    bool idle = statusBar_.GetPaneText(CStatusBar::kDefaultPane) == statusBar_.IdleText();
    statusBar_.SetIdleText(Translate(LoadResourceString(IDS_READY)));
    if (idle)
        statusBar_.ShowIdleText();
    // A pane that was never installed is null and is skipped.
    for (IFramePane* pane : {panes_.explorer.get(), panes_.iconView.get(), panes_.imageStrip.get()}) {
        if (pane)
            pane->RefreshTexts();
    }
    UpdateLayout();
}

void CMainFrame::OnMenuSelect(UINT id, UINT flags, HMENU menu)
{
    // WM_MENUSELECT with flags 0xFFFF and no menu handle is the notice that the menu was
    // dismissed.
    if (flags == 0xFFFF && !menu) {
        statusBar_.EndPrompt();  // the menu closed
        return;
    }
    // Popups, separators and id 0 show an empty prompt; a command with no prompt of its own falls
    // back to the skin's text for that id.
    bool command = !(flags & (MF_POPUP | MF_SEPARATOR)) && id != 0;
    TStdStr prompt = command ? CommandPrompt(id) : TStdStr();
    if (command && prompt.empty())
        prompt = SkinCommandText(id);
    statusBar_.ShowPrompt(prompt);
}

// Answers both the ANSI and the wide tooltip request; the text is kept in members because the
// control reads lpszText after this returns, and each request overwrites the previous text.
bool CMainFrame::OnToolTip(NMHDR& header)
{
    UINT_PTR id = header.idFrom;
    if (header.code == TTN_GETDISPINFOA) {
        auto& info = reinterpret_cast<NMTTDISPINFOA&>(header);
        // With TTF_IDISHWND the id is a window handle, not a command, so the request is left to
        // other handlers.
        if (info.uFlags & TTF_IDISHWND)
            return false;
        tooltip_ = CommandTooltip(static_cast<UINT>(id));
        info.hinst = nullptr;
        info.lpszText = &tooltip_[0];
        return true;
    }
    auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
    if (info.uFlags & TTF_IDISHWND)
        return false;
    TStdStr text = CommandTooltip(static_cast<UINT>(id));
    // The length includes the terminating null, so "Open" gives 5; when conversion fails a single
    // null character gives an empty tip.
    int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    tooltipWide_.assign(length > 0 ? static_cast<size_t>(length) : 1, L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &tooltipWide_[0], length);
    info.hinst = nullptr;
    info.lpszText = &tooltipWide_[0];
    return true;
}

// The minimum track size applies always; the maximised position and size are set only for a
// skinned frame, and an unskinned one keeps the system's values.
void CMainFrame::OnGetMinMaxInfo(MINMAXINFO& info) const
{
    info.ptMinTrackSize.x = kMinWidth;
    info.ptMinTrackSize.y = kMinHeight;
    if (!skinActive_)
        return;
    // A skinned frame maximises into the work area, less one pixel on each edge where a
    // taskbar hides itself, so that the mouse can still bring that taskbar up.
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    APPBARDATA bar = {};
    bar.cbSize = sizeof(bar);
    // Only when the taskbar hides itself is each edge asked; ABM_GETAUTOHIDEBAR returns a handle
    // only for an edge that has such a bar.
    if (::SHAppBarMessage(ABM_GETSTATE, &bar) & ABS_AUTOHIDE) {
        const UINT edges[] = {ABE_LEFT, ABE_TOP, ABE_RIGHT, ABE_BOTTOM};
        for (UINT edge : edges) {
            APPBARDATA query = {};
            query.cbSize = sizeof(query);
            query.uEdge = edge;
            if (!::SHAppBarMessage(ABM_GETAUTOHIDEBAR, &query))
                continue;
            if (edge == ABE_LEFT)
                ++work.left;
            else if (edge == ABE_TOP)
                ++work.top;
            else if (edge == ABE_RIGHT)
                --work.right;
            else
                --work.bottom;
        }
    }
    // For a work area of 0,0,1920,1040 with a hidden bar at the bottom, the frame maximises at 0,0
    // to 1920 by 1039.
    info.ptMaxPosition.x = work.left;
    info.ptMaxPosition.y = work.top;
    info.ptMaxTrackSize.x = work.right - work.left;
    info.ptMaxTrackSize.y = work.bottom - work.top;
}

}  // namespace tw
