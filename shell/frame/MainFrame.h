// The program's main window: class "Vexmoor Tarnwick", the menu bar, the toolbars in the
// rebar, the status bar, the panes, and the routing of every command to its owner.
//
//   CMainFrame frame;
//   frame.CreateEx();          // 600 x 400 at (0, 0), no parent
//   ... centre, show, run the message loop; the loop ends with exit code 1.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/win/CommandBar.h"
#include "framework/win/Handles.h"
#include "framework/win/MessageLoop.h"
#include "shell/ProductIdentity.h"
#include "shell/frame/MainFrameBase.h"

namespace tw {

class CMainFrame : public TMainFrameBase<CMainFrame>, private IMessageFilter, private IIdleHandler {
public:
    static constexpr const char* kWindowClass = product::kMainWindowClass;
    static constexpr int kMinWidth = 400;
    static constexpr int kMinHeight = 300;

    CMainFrame();
    ~CMainFrame() override;

    // Creates the window; rect defaults to (0, 0, 600, 400). Null on failure.
    HWND CreateEx(HWND parent = nullptr, const RECT* rect = nullptr);

    CCommandBar& CommandBar() { return commandBar_; }
    HACCEL Accelerators() const { return accelerators_; }

    // Shows the texts the frame took from the string table again, through the translator
    // installed now: the menu bar's popups (after the menu itself was translated), the
    // toolbar labels, the pane titles and the idle text.
    void RefreshTexts();

    // Where the customisation and online services plug in. A command handler serves the
    // commands first..last among those the frame routes to them (options, update check,
    // tell a friend, languages, skins, external tools); a program-message handler serves
    // the update check's two messages; the drop-down handler shows the external tools menu
    // under the toolbar button whose screen rectangle it gets. Until one is set, those
    // commands and messages do nothing.
    using CommandHandler = std::function<void(UINT id)>;
    using ProgramMessageHandler = std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)>;
    using DropDownHandler = std::function<void(const RECT& buttonOnScreen)>;
    void SetCommandHandler(UINT first, UINT last, CommandHandler handler);
    void SetProgramMessageHandler(ProgramMessageHandler handler) { programMessages_ = std::move(handler); }
    void SetToolsDropDownHandler(DropDownHandler handler) { toolsDropDown_ = std::move(handler); }

    // While a skin draws the frame, maximising keeps an auto-hidden taskbar reachable.
    void SetSkinActive(bool active) { skinActive_ = active; }

private:
    friend class TMainFrameBase<CMainFrame>;

    // Handlers in the frame's order (see MainFrameBase.h).
    bool ProcessFrameMessage(CMessage& m);
    bool ProcessCustomizeMessage(CMessage& m);

    bool PreTranslateMessage(MSG& msg) override;
    void OnIdle() override;
    HMENU FrameMenu() const override { return commandBar_.Menu(); }

    // MainFrame.cpp: creation and destruction.
    bool OnCreate();
    void OnDestroy();
    void CreateStatusBar();
    void RegisterCommandStates();
    void CreateBars();
    void CreateFindBand();
    void OnToolbarSizeChanged();

    // MainFrame_skins.cpp: the skin's hooks on the frame, its menu and the menu bar picture.
    void InstallSkinHooks();
    void RemoveSkinHooks();
    void OnSkinChanged();
    TStdStr SkinCommandText(UINT id) const;  // a skin item's prompt, or empty

    // MainFrame_menus.cpp: menu pictures, prompts and tooltips, the window's size limits.
    void RegisterMenuPictures();
    void OnMenuSelect(UINT id, UINT flags, HMENU menu);
    bool OnToolTip(NMHDR& header);
    void OnGetMinMaxInfo(MINMAXINFO& info) const;

    // MainFrame_commands.cpp.
    bool OnFrameCommand(UINT id);
    bool OnToolbarDropDown(const NMHDR& header, LRESULT& result);
    void OnToggleStatusBar(UINT id);
    void OnToggleBand(UINT id);
    void OnLockToolbars(UINT id);
    void OnCustomize(UINT id);
    void OnUserManual(UINT id);
    void OnHomepage(UINT id);
    void OnFeedback(UINT id);
    void OnAbout(UINT id);
    void OnLaterCommand(UINT id);

    CCommandBar commandBar_;
    HACCEL accelerators_ = nullptr;
    CMessageLoop* loop_ = nullptr;
    bool skinActive_ = false;
    struct LaterRoute {
        UINT first;
        UINT last;
        CommandHandler handler;
    };
    std::vector<LaterRoute> laterRoutes_;
    ProgramMessageHandler programMessages_;
    DropDownHandler toolsDropDown_;
    TStdStr tooltip_;
    std::wstring tooltipWide_;
};

}  // namespace tw
