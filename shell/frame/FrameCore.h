// The part of the main frame that holds its windows together: the status bar, the rebar
// with the standard toolbar, the two splitters with the explorer pane, the icon view and
// the information pane, the command states and what is saved when the window goes.
// TMainFrameBase (MainFrameBase.h) builds on it; CMainFrame (MainFrame.h) completes it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "framework/core/CommandStateTable.h"
#include "framework/core/StdStr.h"
#include "framework/win/PaneContainer.h"
#include "framework/win/ReBar.h"
#include "framework/win/Splitter.h"
#include "framework/win/StatusBar.h"
#include "framework/win/TabView.h"
#include "framework/win/WindowImpl.h"
#include "resources/resource.h"
#include "shell/frame/FramePanes.h"
#include "shell/frame/FramePlacementKeeper.h"
#include "shell/frame/FrameToolbar.h"
#include "shell/find/FindBar_win.h"
#include "shell/find/FindChoice.h"
#include "shell/recent/RecentFiles_win.h"

namespace tw {

class CExtractionPanes;

namespace frame {
constexpr int kPathPane = ID_STATUS_PATH_PANE;    // status bar: the path being read
constexpr int kCountPane = ID_STATUS_COUNT_PANE;  // status bar: the icon count
constexpr std::uint32_t kExplorerHidden = 0x08;     // "ViewFlags"
constexpr std::uint32_t kInformationHidden = 0x10;  // "ViewFlags"
constexpr int kRecentFilesMax = 10;
}  // namespace frame

class CFrameCore : public CWindowImpl {
public:
    CFrameCore();
    ~CFrameCore() override;

    // The owners of the panes' windows; call before the window is created.
    void SetPaneOwners(FramePaneOwners owners);

    CStatusBar& StatusBar() { return statusBar_; }
    // Shows a text in a status pane (frame::kPathPane, frame::kCountPane, or 0).
    void SetStatusText(int pane, const TStdStr& text);
    // The count pane says "no available icons" and the path pane is emptied.
    void ShowNoIcons();

    // A path named on the command line or forwarded by a second instance; it is read
    // into the icon view as soon as the frame's queue gets to it.
    bool OpenPath(const TStdStr& path);
    // Reads the icons of one file into the icon view (MainFrame_extract.cpp). While a folder
    // scan or Export All runs, the request is kept (true) and carried out after it ends; of
    // several such requests the last one wins.
    bool ExtractFile(const TStdStr& path);
    // The source file of the icon selected in the icon view, or empty.
    TStdStr SelectedIconPath() const;
    // The explorer tree, the icon view and the image strip; null before the window exists.
    CExtractionPanes* Extraction() { return extraction_.get(); }

    CCommandStateTable& CommandStates() { return states_; }
    // Recomputes every rule of the state table and brings the toolbars up to date.
    void UpdateCommandStates();

    // While a mark lives, the frame is busy: Exit, About and Options are disabled.
    class CBusyMark {
    public:
        explicit CBusyMark(CFrameCore& frame) : frame_(frame) { ++frame_.busy_; }
        CBusyMark(const CBusyMark&) = delete;
        CBusyMark& operator=(const CBusyMark&) = delete;
        ~CBusyMark() { --frame_.busy_; }

    private:
        CFrameCore& frame_;
    };
    bool IsBusy() const { return busy_ > 0; }

    // F6 / Shift+F6: the keyboard focus goes to the next / previous visible pane (explorer,
    // icon view, image strip), so that every pane is reached without a mouse.
    bool CyclePaneFocus(bool forward);
    // Tab inside the information pane: between its tab row and the page (the image strip).
    // False when the focus is not in that pane.
    bool CycleInformationFocus();

    bool IsExplorerPaneVisible() const;
    bool IsInformationPaneVisible() const;
    bool IsToolbarLocked() const;
    void UpdateLayout();

    CReBar& ReBar() { return rebar_; }
    CFrameToolbar& StandardToolbar() { return toolbar_; }
    HWND ToolsToolbar() const { return toolsToolbar_; }
    CFindBar& FindBar() { return findBar_; }
    // Distinct icons only, the search and the size the icon view shows by.
    const SFindChoice& FindChoice() const { return find_; }
    CSplitter& VerticalSplitter() { return vertical_; }
    CSplitter& HorizontalSplitter() { return horizontal_; }
    CPaneContainer& ExplorerContainer() { return explorerContainer_; }
    CPaneContainer& InformationContainer() { return informationContainer_; }
    CTabView& InformationTabs() { return informationTabs_; }
    IFramePane& ExplorerPane() { return *panes_.explorer; }
    IFramePane& IconViewPane() { return *panes_.iconView; }
    IFramePane& ImageStripPane() { return *panes_.imageStrip; }
    CRecentFiles& RecentFiles() { return recentFiles_; }
    const CFramePlacementKeeper& PlacementKeeper() const { return placement_; }

protected:
    // The base part's handlers; false passes the message on to the default behaviour.
    bool ProcessBaseMessage(CMessage& m);

    // Creation steps of the base part (FrameCore_create.cpp).
    bool CreatePanes();
    void RestoreBands();
    void ApplyToolbarLock();
    void ApplyViewFlags();
    int InformationPaneMinHeight() const;
    int IconViewMinHeight() const;
    void RestoreInformationHeight();
    void AttachRecentFiles(HMENU menu);
    void SaveOnDestroy();
    // The session ends (the user logs off): the process may end without WM_DESTROY, so
    // what a close keeps is written now, the shared preferences included.
    void SaveForSessionEnd();
    void SaveBands() const;

    // Commands of the base part (FrameCore_commands.cpp).
    bool OnBaseCommand(UINT id, HWND control);
    void TogglePane(bool explorer);
    void OnRecentFile(UINT id);

    // The icon view and the image strip (MainFrame_extract.cpp).
    void InstallExtractionPanes();
    bool OnExtractionCommand(UINT id);
    void OnExtractFromFile();
    void OnExtractFromFolder();
    // images: "Export All as PNG".
    void OnExportAll(bool images);
    bool HasListedIcons() const;
    // Reads a file into the icon view; on success it enters the recent files.
    void ExtractAndRemember(const TStdStr& path);
    // Files dropped on the window (it accepts them from its creation on).
    void OnDropFiles(HDROP drop);

    // Finding among the listed icons (FrameFind.cpp): the choice comes from the settings
    // and goes back there; every change re-chooses the rows of the icon view at once.
    void LoadFindChoice();
    void SaveFindChoice() const;
    bool OnFindCommand(UINT id);
    void OnFindBarChanged();
    void ApplyFindChoice();
    void ShowOtherFiles();
    void UpdateFindStates();

    // The first popup of the menu the frame shows; the menu bar owns it.
    virtual HMENU FrameMenu() const = 0;
    HWND CreateToolsToolbar();

    CFramePlacementKeeper placement_;
    CStatusBar statusBar_;
    CReBar rebar_;
    CFrameToolbar toolbar_;
    HWND toolsToolbar_ = nullptr;
    CFindBar findBar_;
    SFindChoice find_;
    CSplitter vertical_{true};
    CSplitter horizontal_{false};
    CPaneContainer explorerContainer_;
    CPaneContainer informationContainer_;
    CTabView informationTabs_;
    FramePaneOwners panes_;
    std::unique_ptr<CExtractionPanes> extraction_;
    CRecentFiles recentFiles_;
    CCommandStateTable states_;
    int busy_ = 0;
    bool firstPaintDone_ = false;

private:
    // Posted by OpenPath.
    static constexpr UINT kOpenPendingPaths = WM_APP + 0x40;

    void OnFirstPaint();
    void OpenPendingPaths();
    // Keeps path for the end of the view's long work; false when the view is not busy.
    bool DeferWhileBusy(const TStdStr& path, bool remember);

    std::vector<TStdStr> pendingPaths_;
    TStdStr deferredPath_;  // the request that waits for the view
    bool deferredRemember_ = false;
    bool OnContextMenu(HWND window, POINT screen);
};

}  // namespace tw
