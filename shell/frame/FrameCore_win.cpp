/*
 * Runs the main frame's own message handling. WM_CREATE builds the panes. WM_SIZE and rebar height
 * changes call UpdateLayout, which puts the rebar at the top, the status bar at the bottom and the
 * vertical splitter between them. Paths to open are queued in pendingPaths_ and handled by
 * OpenPendingPaths when the posted kOpenPendingPaths message arrives. Command states are gathered
 * into states_ and pushed to the toolbars, and also to each menu on WM_INITMENUPOPUP. The first
 * WM_PAINT sets the splitter positions once.
 */
#include "shell/frame/FrameCore.h"

#include <shellapi.h>
#include <windowsx.h>

#include "framework/core/Translation.h"
#include "framework/win/CommandStateUi.h"
#include "resources/resource.h"
#include "shell/settings/AppSettings.h"
#include "shell/frame/FrameExtraction.h"

namespace tw {

CFrameCore::CFrameCore()
{
    // The placement keeper answers first of all the frame's handlers.
    AddMessageHandler(&placement_);
}

CFrameCore::~CFrameCore() = default;

void CFrameCore::SetPaneOwners(FramePaneOwners owners)
{
    // Ownership of the pane owners passes to the frame, replacing any owners set earlier.
    panes_ = std::move(owners);
}

void CFrameCore::SetStatusText(int pane, const TStdStr& text)
{
    statusBar_.SetPaneText(pane, text);
}

void CFrameCore::ShowNoIcons()
{
    SetStatusText(frame::kCountPane, Translate("no available icons"));
    // An empty icon handle clears whatever icon the count pane showed.
    statusBar_.SetPaneIcon(frame::kCountPane, CIconHandle());
    SetStatusText(frame::kPathPane, TStdStr());
}

bool CFrameCore::OpenPath(const TStdStr& path)
{
    // An empty path counts as handled: true is returned and nothing is queued.
    if (path.empty())
        return true;
    // Extraction runs once the caller has its answer: a path forwarded by a second instance
    // arrives inside that instance's WM_COPYDATA, which should not wait for the file to be
    // read, and whose handlers should not see the messages reading it sends.
    pendingPaths_.push_back(path);
    // With no window yet, or when posting fails, the queue is processed at once so no path waits
    // for a message that will never come.
    if (!Hwnd() || !::PostMessageA(Hwnd(), kOpenPendingPaths, 0, 0))
        OpenPendingPaths();
    return true;
}

void CFrameCore::OpenPendingPaths()
{
    std::vector<TStdStr> paths;
    // The queue is swapped out first so that paths queued by OpenPath during ExtractFile do not
    // disturb this loop; they wait for their own posted message.
    paths.swap(pendingPaths_);
    for (const TStdStr& path : paths)
        ExtractFile(path);
    // While the icon view is busy, the deferred path stays in deferredPath_ for a later call.
    if (deferredPath_.empty() || (extraction_ && extraction_->View().IsBusy()))
        return;
    TStdStr path;
    // The swap clears deferredPath_ before extracting, so an extraction that defers again stores a
    // fresh path.
    path.swap(deferredPath_);
    if (deferredRemember_)
        ExtractAndRemember(path);
    else
        ExtractFile(path);
}

bool CFrameCore::CyclePaneFocus(bool forward)
{
    std::vector<HWND> visible;
    // Only visible panes join the cycle, in the order explorer, icon view, image strip.
    for (const auto* pane : {&panes_.explorer, &panes_.iconView, &panes_.imageStrip}) {
        HWND hwnd = *pane ? (*pane)->Window() : nullptr;
        if (hwnd && ::IsWindowVisible(hwnd))
            visible.push_back(hwnd);
    }
    if (visible.empty())
        return false;
    const int count = static_cast<int>(visible.size());
    HWND focus = ::GetFocus();
    int at = -1;
    // The focus belongs to a pane when it is the pane's window or any descendant of it.
    for (int i = 0; i < count; ++i) {
        if (focus && (focus == visible[i] || ::IsChild(visible[i], focus)))
            at = i;
    }
    // With three visible panes and the focus in the second (at = 1), forward gives (1 + 1) % 3 = 2
    // and backward gives (1 + 2) % 3 = 0. Adding count - 1 steps back without going negative. With
    // no pane focused, forward starts at the first pane and backward at the last.
    int next = at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : count - 1)) % count;
    ::SetFocus(visible[next]);
    return true;
}

bool CFrameCore::CycleInformationFocus()
{
    HWND focus = ::GetFocus();
    HWND pane = informationContainer_.Hwnd();
    // This acts only when the focus is inside the information pane; otherwise it returns false and
    // leaves the focus as it is.
    if (!focus || !pane || !::IsChild(pane, focus))
        return false;
    HWND page = informationTabs_.Page(informationTabs_.ActivePage());
    // The focus toggles: from the active page, or anything in it, to the tab control; from
    // anywhere else in the pane, to the page.
    bool onPage = page && (focus == page || ::IsChild(page, focus));
    ::SetFocus(onPage ? informationTabs_.TabControl() : page);
    return true;
}

bool CFrameCore::IsExplorerPaneVisible() const
{
    // kBoth means neither side of the splitter is collapsed.
    return vertical_.SinglePane() == CSplitter::kBoth;
}

bool CFrameCore::IsInformationPaneVisible() const
{
    return horizontal_.SinglePane() == CSplitter::kBoth;
}

bool CFrameCore::IsToolbarLocked() const
{
    return (AppSettings::Instance().baseViewFlags.value & AppSettings::kToolbarsLocked) != 0;
}

void CFrameCore::UpdateCommandStates()
{
    bool explorer = IsExplorerPaneVisible();
    states_.Check(ID_PANE_EXPLORER, explorer);
    states_.Check(ID_PANE_INFORMATION, IsInformationPaneVisible());
    states_.Enable(ID_LOCATE, explorer);
    // Export follows the icon view's selection, while Copy and Save Image follow the image
    // strip's; a missing owner leaves them disabled.
    states_.Enable(ID_EXPORT, panes_.iconView && panes_.iconView->HasSelection());
    states_.Enable(ID_EXPORT_ALL, HasListedIcons());
    states_.Enable(ID_EXPORT_ALL_PNG, HasListedIcons());
    states_.Enable(ID_COPY_TO_CLIPBOARD, panes_.imageStrip && panes_.imageStrip->HasSelection());
    states_.Enable(ID_SAVE_IMAGE, panes_.imageStrip && panes_.imageStrip->HasSelection());
    states_.Check(ID_VIEW_STANDARD_BUTTONS, rebar_.IsBandVisible(IDW_BAND_STANDARD));
    states_.Check(ID_VIEW_TOOLS_BAR, rebar_.IsBandVisible(IDW_BAND_TOOLS));
    std::uint32_t flags = AppSettings::Instance().baseViewFlags.value;
    states_.Check(ID_VIEW_LOCK_TOOLBARS, (flags & AppSettings::kToolbarsLocked) != 0);
    states_.Check(ID_VIEW_STATUS_BAR, (flags & AppSettings::kStatusBarShown) != 0);
    for (UINT id : {ID_APP_EXIT, ID_APP_ABOUT, ID_OPTIONS})
        states_.Enable(id, !IsBusy());
    UpdateFindStates();
    // The states go to all three toolbars; the dirty mark is cleared only after every toolbar has
    // them.
    ApplyToToolbar(states_, toolbar_.Hwnd());
    ApplyToToolbar(states_, toolsToolbar_);
    ApplyToToolbar(states_, findBar_.Buttons());
    states_.ClearToolbarDirty();
}

void CFrameCore::UpdateLayout()
{
    // Layout is skipped with no window or while minimised.
    if (!Hwnd() || ::IsIconic(Hwnd()))
        return;
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    int top = 0;
    int bottom = client.bottom;
    if (rebar_.IsWindow()) {
        ::SendMessageA(rebar_.Hwnd(), WM_SIZE, 0, 0);
        top = rebar_.Height();
    }
    if (statusBar_.Hwnd() && ::IsWindowVisible(statusBar_.Hwnd())) {
        ::SendMessageA(statusBar_.Hwnd(), WM_SIZE, 0, 0);
        statusBar_.UpdateLayout();
        RECT rect = {};
        ::GetWindowRect(statusBar_.Hwnd(), &rect);
        // The status bar's height, taken from its window rectangle, is removed from the bottom.
        bottom -= rect.bottom - rect.top;
    }
    if (vertical_.Hwnd())
        ::SetWindowPos(vertical_.Hwnd(), nullptr, 0, top, client.right, bottom > top ? bottom - top : 0,
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFrameCore::OnFirstPaint()
{
    // The flag is set first so that later paints skip this step.
    firstPaintDone_ = true;
    UpdateLayout();
    const AppSettings& settings = AppSettings::Instance();
    // The splitter positions are applied only after UpdateLayout has sized the splitter.
    vertical_.SetPosition(settings.folderPane);
    RestoreInformationHeight();
}

bool CFrameCore::OnContextMenu(HWND window, POINT screen)
{
    // The icon view takes the screen point as it is; the explorer's handler is given client
    // coordinates, converted here.
    if (panes_.iconView && window == panes_.iconView->Window())
        return panes_.iconView->OnContextMenu(window, screen);
    if (panes_.explorer && window == panes_.explorer->Window()) {
        POINT client = screen;
        ::ScreenToClient(window, &client);
        return panes_.explorer->OnContextMenu(window, client);
    }
    return false;
}

bool CFrameCore::ProcessBaseMessage(CMessage& m)
{
    switch (m.msg) {
    case WM_CREATE:
        // Returning -1 from WM_CREATE makes window creation fail when the panes could not be
        // built.
        m.result = CreatePanes() ? 0 : -1;
        ::DragAcceptFiles(Hwnd(), TRUE);
        return true;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(m.wParam));
        return true;
    case WM_DESTROY:
        SaveOnDestroy();
        // A top-level frame ends the message loop with exit code 1.
        if (!::GetParent(Hwnd()))
            ::PostQuitMessage(1);
        return true;
    case WM_SIZE:
        // A minimise keeps the current layout.
        if (m.wParam != SIZE_MINIMIZED)
            UpdateLayout();
        return true;
    case WM_PAINT:
        if (!firstPaintDone_)
            OnFirstPaint();
        // False lets the paint itself continue to the default handling.
        return false;
    case kOpenPendingPaths:
        OpenPendingPaths();
        return true;
    case WM_SETFOCUS:
        // The keyboard goes to the icon view, where the user works.
        if (panes_.iconView && panes_.iconView->Window() && ::IsWindowVisible(panes_.iconView->Window())) {
            ::SetFocus(panes_.iconView->Window());
            return true;
        }
        return false;
    case WM_QUERYENDSESSION:
        // The frame never blocks the session from ending.
        m.result = TRUE;
        return true;
    case WM_ENDSESSION:
        // Settings are saved only when the session really ends, that is, when wParam is nonzero.
        if (m.wParam)
            SaveForSessionEnd();
        m.result = 0;
        return true;
    case WM_CONTEXTMENU: {
        // The signed extraction keeps negative coordinates, as found on monitors left of or above
        // the primary one.
        POINT screen = {GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
        return OnContextMenu(reinterpret_cast<HWND>(m.wParam), screen);
    }
    case WM_INITMENUPOPUP:
        UpdateCommandStates();
        // States are refreshed just before a menu opens, then applied to that menu.
        ApplyToMenu(states_, reinterpret_cast<HMENU>(m.wParam));
        return true;
    case WM_COMMAND:
        return OnBaseCommand(LOWORD(m.wParam), reinterpret_cast<HWND>(m.lParam));
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(m.lParam);
        // Only a rebar height change needs a new layout; other notifications are left unhandled.
        if (header->hwndFrom == rebar_.Hwnd() && header->code == RBN_HEIGHTCHANGE) {
            UpdateLayout();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

}  // namespace tw
