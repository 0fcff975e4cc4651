// The commands of the main frame's own part, and the routes of the commands whose work is
// done by the customisation and online services.
#include "shell/frame/MainFrame.h"

#include "resources/resource.h"
#include "shell/settings/AppSettings.h"
#include "shell/frame/FrameAboutDialog.h"
#include "shell/frame/FrameHelp.h"
#include "shell/frame/FrameLinks.h"

namespace tw {
namespace {

// An inclusive range of command ids and the member that handles it; a single command is written
// with first equal to last.
struct CommandRoute {
    UINT first;
    UINT last;
    void (CMainFrame::*handler)(UINT id);
};

}  // namespace

// Scans the table in order and calls the member of the first range that holds the id, passing the
// id on so that a range handler can tell, for example, which language or skin item was chosen.
bool CMainFrame::OnFrameCommand(UINT id)
{
    // clang-format off
    static const CommandRoute kRoutes[] = {
        {ID_VIEW_STATUS_BAR, ID_VIEW_STATUS_BAR, &CMainFrame::OnToggleStatusBar},
        {ID_VIEW_STANDARD_BUTTONS, ID_VIEW_STANDARD_BUTTONS, &CMainFrame::OnToggleBand},
        {ID_VIEW_TOOLS_BAR, ID_VIEW_TOOLS_BAR, &CMainFrame::OnToggleBand},
        {ID_VIEW_LOCK_TOOLBARS, ID_VIEW_LOCK_TOOLBARS, &CMainFrame::OnLockToolbars},
        {ID_VIEW_CUSTOMIZE, ID_VIEW_CUSTOMIZE, &CMainFrame::OnCustomize},
        {ID_HELP_MANUAL, ID_HELP_MANUAL, &CMainFrame::OnUserManual},
        {ID_HELP_HOMEPAGE, ID_HELP_HOMEPAGE, &CMainFrame::OnHomepage},
        {ID_HELP_FEEDBACK, ID_HELP_FEEDBACK, &CMainFrame::OnFeedback},
        {ID_APP_ABOUT, ID_APP_ABOUT, &CMainFrame::OnAbout},
        // Options, update check, tell a friend, languages, skins and external tools.
        {ID_OPTIONS, ID_OPTIONS, &CMainFrame::OnLaterCommand},
        {ID_HELP_CHECK_UPDATE, ID_HELP_CHECK_UPDATE, &CMainFrame::OnLaterCommand},
        {ID_HELP_TELL_FRIEND, ID_HELP_TELL_FRIEND, &CMainFrame::OnLaterCommand},
        {ID_LANGUAGE_SELECT, ID_LANGUAGE_SELECT, &CMainFrame::OnLaterCommand},
        {ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST, &CMainFrame::OnLaterCommand},
        {ID_SKIN_SELECT, ID_SKIN_SELECT, &CMainFrame::OnLaterCommand},
        {ID_SKIN_FIRST, ID_SKIN_LAST, &CMainFrame::OnLaterCommand},
        {ID_TOOLS_FIRST, ID_TOOLS_LAST, &CMainFrame::OnLaterCommand},
        {ID_TOOLS_MANAGE, ID_TOOLS_MANAGE, &CMainFrame::OnLaterCommand},
        {ID_TOOLS_DROPDOWN, ID_TOOLS_DROPDOWN, &CMainFrame::OnLaterCommand},
    };
    // clang-format on
    for (const CommandRoute& route : kRoutes) {
        if (id >= route.first && id <= route.last) {
            (this->*route.handler)(id);
            // Routes to OnLaterCommand also return true, so a command with no later handler set is
            // still consumed here and never reaches the customisation or base handlers.
            return true;
        }
    }
    // Not a command of this part: ProcessFrameMessage returns false and the WM_COMMAND goes on to
    // the later handlers.
    return false;
}

// Each call appends an entry and none is ever removed, so a command set twice keeps both;
// OnLaterCommand searches from the newest.
void CMainFrame::SetCommandHandler(UINT first, UINT last, CommandHandler handler)
{
    laterRoutes_.push_back({first, last, std::move(handler)});
}

void CMainFrame::OnLaterCommand(UINT id)
{
    // The handler set last for a command wins; an empty one withdraws the command.
    for (auto it = laterRoutes_.rbegin(); it != laterRoutes_.rend(); ++it) {
        // Ranges may overlap: a range set after a single id within it hides that id's earlier
        // handler, and an id matched by no entry is dropped silently.
        if (id >= it->first && id <= it->last) {
            if (it->handler)
                it->handler(id);
            return;
        }
    }
}

// Claims only the drop-down of the tools button, from either toolbar; any other notification
// returns false so that ProcessCustomizeMessage still sees it.
bool CMainFrame::OnToolbarDropDown(const NMHDR& header, LRESULT& result)
{
    const auto& info = reinterpret_cast<const NMTOOLBARA&>(header);
    if ((header.hwndFrom != toolbar_.Hwnd() && header.hwndFrom != toolsToolbar_) || info.iItem != ID_TOOLS_DROPDOWN)
        return false;
    // Set before the callback check, so the notification counts as handled even when no drop-down
    // handler is set or the button's rectangle cannot be read.
    result = TBDDRET_DEFAULT;
    RECT button = {};
    // TB_GETRECT gives the button in toolbar client coordinates; mapping the RECT as two POINTs to
    // the screen hands the callback a place under the button.
    if (toolsDropDown_ && ::SendMessageA(header.hwndFrom, TB_GETRECT, info.iItem, reinterpret_cast<LPARAM>(&button))) {
        ::MapWindowPoints(header.hwndFrom, nullptr, reinterpret_cast<POINT*>(&button), 2);
        toolsDropDown_(button);
    }
    return true;
}

// Flips the bit in the shared settings themselves, then shows or hides the bar to match; the
// layout gives the client area back its height and the states refresh the menu check.
void CMainFrame::OnToggleStatusBar(UINT)
{
    std::uint32_t& flags = AppSettings::Instance().baseViewFlags.value;
    flags ^= AppSettings::kStatusBarShown;
    ::ShowWindow(statusBar_.Hwnd(), (flags & AppSettings::kStatusBarShown) ? SW_SHOWNOACTIVATE : SW_HIDE);
    UpdateLayout();
    UpdateCommandStates();
}

// Only the two band commands are routed here, so any id but the standard buttons means the tools
// band.
void CMainFrame::OnToggleBand(UINT id)
{
    UINT band = id == ID_VIEW_STANDARD_BUTTONS ? IDW_BAND_STANDARD : IDW_BAND_TOOLS;
    // The new visibility comes from the rebar's own state, not from the settings.
    rebar_.ShowBand(band, !rebar_.IsBandVisible(band));
    UpdateLayout();
    UpdateCommandStates();
}

void CMainFrame::OnLockToolbars(UINT)
{
    AppSettings::Instance().baseViewFlags.value ^= AppSettings::kToolbarsLocked;
    ApplyToolbarLock();
    UpdateCommandStates();
}

// Does nothing when the standard band has no toolbar; TB_CUSTOMIZE is sent synchronously, so the
// busy mark lasts until the customise dialog closes.
void CMainFrame::OnCustomize(UINT)
{
    HWND toolbar = rebar_.BandChild(IDW_BAND_STANDARD);
    if (!toolbar)
        return;
    CBusyMark busy(*this);
    UpdateCommandStates();
    ::SendMessageA(toolbar, TB_CUSTOMIZE, 0, 0);
}

void CMainFrame::OnUserManual(UINT)
{
    help::ShowTopic(Hwnd(), help::kIntroTopic);
}

void CMainFrame::OnHomepage(UINT)
{
    links::OpenLink(Hwnd(), links::kProductPage);
}

void CMainFrame::OnFeedback(UINT)
{
    links::OpenLink(Hwnd(), links::SupportMailLink());
}

// The same pattern as OnCustomize: the mark stays set while the modal dialog runs and is dropped
// when DoModal returns.
void CMainFrame::OnAbout(UINT)
{
    CBusyMark busy(*this);
    UpdateCommandStates();
    CFrameAboutDialog dialog;
    dialog.DoModal(Hwnd());
}

}  // namespace tw
