#include "shell/frame/MainFrame.h"

#include "framework/core/Translation.h"
#include "framework/win/Chevron.h"
#include "framework/win/CommandStateUi.h"
#include "framework/win/ImageRegistry.h"
#include "framework/win/StringResources.h"
#include "resources/resource.h"
#include "shell/settings/AppSettings.h"
#include "shell/frame/FrameImages.h"
#include "shell/frame/FrameLinks.h"

namespace tw {
namespace {

const UINT kSetMessageString = 0x0362;
const UINT kStartUpdateCheck = WM_APP + 0x1D;
const UINT kUpdateCheckResult = WM_APP + 0x29;
const int kPathPaneWidth = 260;
const int kCountPaneWidth = 150;
const int kStandardBandWidth = 450;
const int kToolsBandWidth = 40;

}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    if (loop_) {
        loop_->RemoveMessageFilter(this);
        loop_->RemoveIdleHandler(this);
    }
}

HWND CMainFrame::CreateEx(HWND parent, const RECT* rect)
{
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    HICON icon = static_cast<HICON>(::LoadImageA(instance, MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, 0, 0,
                                                 LR_DEFAULTSIZE | LR_SHARED));
    HICON smallIcon = static_cast<HICON>(::LoadImageA(instance, MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, 16, 16,
                                                      LR_SHARED));
    if (!RegisterClass(kWindowClass, CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                       reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), icon, MAKEINTRESOURCEA(IDR_MAINFRAME), smallIcon))
        return nullptr;
    accelerators_ = ::LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_MAINFRAME));
    RECT initial = rect ? *rect : RECT{0, 0, 600, 400};
    // The finished title from the start: other programs may look at the window as soon as
    // it exists, before WM_CREATE has run.
    TStdStr title = TStdStr(product::kName) + " " + product::kVersionText;
    return Create(kWindowClass, parent, initial, title.c_str(),
                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
}

bool CMainFrame::OnCreate()
{
    // 1. The skin's hooks.
    InstallSkinHooks();
    // 2. Status bar.
    CreateStatusBar();
    // 3. Command states of this part.
    RegisterCommandStates();
    // 4. Pictures of the menu items.
    RegisterMenuPictures();
    // 5. Accelerators and idle work through the thread's message loop.
    loop_ = CMessageLoop::Current();
    if (loop_) {
        loop_->AddMessageFilter(this);
        loop_->AddIdleHandler(this);
    }
    // 6.-10. Menu bar, toolbars, rebar, customisation.
    CreateBars();
    OnSkinChanged();
    return commandBar_.Hwnd() && toolbar_.Hwnd() && rebar_.IsWindow();
}

void CMainFrame::CreateStatusBar()
{
    bool shown = (AppSettings::Instance().baseViewFlags.value & AppSettings::kStatusBarShown) != 0;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (shown ? WS_VISIBLE : 0);
    statusBar_.Create(Hwnd(), IDW_STATUS_BAR, Translate(LoadResourceString(IDS_READY)), style);
    statusBar_.SetPanes({frame::kPathPane, frame::kCountPane}, {kPathPaneWidth, kCountPaneWidth});
}

void CMainFrame::RegisterCommandStates()
{
    for (UINT id : {ID_VIEW_STANDARD_BUTTONS, ID_VIEW_LOCK_TOOLBARS, ID_VIEW_STATUS_BAR, ID_VIEW_TOOLS_BAR})
        states_.Register(id, kUiMenu);
    for (UINT id : {ID_APP_EXIT, ID_APP_ABOUT, ID_OPTIONS})
        states_.Register(id, kUiMenu | kUiToolbar);
    states_.Register(ID_HELP_CHECK_UPDATE, kUiMenu);
}

void CMainFrame::CreateBars()
{
    // 6. The menu bar takes over the frame's own menu.
    commandBar_.Create(Hwnd());
    HMENU menu = ::GetMenu(Hwnd());
    ::SetMenu(Hwnd(), nullptr);
    commandBar_.AttachMenu(CMenuHandle(menu));
    SIZE menuSize = commandBar_.IdealSize();
    ::SetWindowPos(commandBar_.Hwnd(), nullptr, 0, 0, menuSize.cx, menuSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);

    // 7. The standard toolbar, 8. the external tools bar.
    toolbar_.Create(Hwnd());
    SIZE toolbarSize = toolbar_.IdealSize();
    ::SetWindowPos(toolbar_.Hwnd(), nullptr, 0, 0, toolbarSize.cx, toolbarSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    CreateToolsToolbar();
    ::SetWindowPos(toolsToolbar_, nullptr, 0, 0, kToolsBandWidth, toolbarSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);

    // 9. The rebar and its three bands.
    rebar_.Create(Hwnd());
    rebar_.AddBand(commandBar_.Hwnd(), IDW_BAND_MENU, false, 0);
    rebar_.AddBand(toolbar_.Hwnd(), IDW_BAND_STANDARD, true, kStandardBandWidth, RBBS_USECHEVRON);
    rebar_.AddBand(toolsToolbar_, IDW_BAND_TOOLS, false, kToolsBandWidth, RBBS_USECHEVRON);
    CreateFindBand();
    // The menu bar is never squeezed out of its row by the bands beside it: whatever they
    // do, every popup stays in reach.
    rebar_.UpdateBandChildSize(IDW_BAND_MENU, menuSize.cx, menuSize.cy, menuSize.cx);

    // 10. Customisation: the saved style and button order.
    toolbar_.SetSizeChangedHandler([this] { OnToolbarSizeChanged(); });
    toolbar_.LoadSettings();
}

void CMainFrame::CreateFindBand()
{
    // The find bar shares the menu bar's row, at its right, so that it costs the icon view
    // no height; the search box gives way first when the row is narrow.
    if (!findBar_.Create(Hwnd(), CImageRegistry::Instance().List(frame::images::kCommandPictures),
                         frame::images::kDistinctIcons, commandBar_.IdealSize().cy))
        return;
    findBar_.SetChangeHandler([this] { OnFindBarChanged(); });
    findBar_.SetLeaveHandler([this] {
        if (panes_.iconView && panes_.iconView->Window())
            ::SetFocus(panes_.iconView->Window());
    });
    const SIZE size = findBar_.IdealSize();
    rebar_.AddBand(findBar_.Hwnd(), IDW_BAND_FIND, false, size.cx);
    // Without the child edge the bar fits in the height the menu bar's row has already.
    const int at = rebar_.IdToIndex(IDW_BAND_FIND);
    rebar_.SetBandStyle(at, rebar_.BandStyle(at) & ~static_cast<UINT>(RBBS_CHILDEDGE));
    ::SendMessageA(rebar_.Hwnd(), RB_MOVEBAND, at, rebar_.IdToIndex(IDW_BAND_MENU) + 1);
    rebar_.UpdateBandChildSize(IDW_BAND_FIND, size.cx, size.cy, findBar_.MinWidth());
}

void CMainFrame::OnToolbarSizeChanged()
{
    if (!rebar_.IsWindow())
        return;
    // The band grows or shrinks with its toolbar (labels, image size, buttons); where the
    // row is too narrow, its chevron offers the buttons cut off.
    SIZE size = toolbar_.IdealSize();
    rebar_.UpdateBandChildSize(IDW_BAND_STANDARD, size.cx, size.cy, 0, true);
    // Rebuilt buttons start enabled: they get every state, not only the changed ones.
    ApplyToToolbar(states_, toolbar_.Hwnd(), true);
    UpdateLayout();
}

void CMainFrame::OnDestroy()
{
    RemoveSkinHooks();
    if (loop_) {
        loop_->RemoveMessageFilter(this);
        loop_->RemoveIdleHandler(this);
        loop_ = nullptr;
    }
}

bool CMainFrame::PreTranslateMessage(MSG& msg)
{
    if (!Hwnd() || (msg.hwnd != Hwnd() && !::IsChild(Hwnd(), msg.hwnd)))
        return false;
    if (commandBar_.PreTranslateMessage(msg))
        return true;
    // The search box keeps Esc, Enter and its editing keys from the frame's shortcuts.
    if (findBar_.HandlesKey(msg))
        return true;
    if (findBar_.OwnsEditingKey(msg))
        return false;
    if (msg.message == WM_KEYDOWN && !(::GetKeyState(VK_CONTROL) & 0x8000) && !(::GetKeyState(VK_MENU) & 0x8000)) {
        bool back = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        if (msg.wParam == VK_F6 && CyclePaneFocus(!back))
            return true;
        if (msg.wParam == VK_TAB && CycleInformationFocus())
            return true;
    }
    if (!accelerators_ || msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST)
        return false;
    return ::TranslateAcceleratorA(Hwnd(), accelerators_, &msg) != 0;
}

void CMainFrame::OnIdle()
{
    if (Hwnd())
        UpdateCommandStates();
}

bool CMainFrame::ProcessFrameMessage(CMessage& m)
{
    if (commandBar_.ProcessFrameMessage(m))
        return true;
    switch (m.msg) {
    case WM_CREATE:
        if (!OnCreate()) {
            m.result = -1;
            return true;
        }
        return false;  // the base part builds the panes
    case WM_DESTROY:
        OnDestroy();
        return false;  // the base part saves the layout
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(m.lParam));
        return true;
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(m.wParam), HIWORD(m.wParam), reinterpret_cast<HMENU>(m.lParam));
        return true;
    case kSetMessageString:
        statusBar_.SetPaneText(CStatusBar::kDefaultPane,
                               m.wParam ? CommandPrompt(static_cast<UINT>(m.wParam))
                                        : TStdStr(m.lParam ? reinterpret_cast<const char*>(m.lParam) : ""));
        return true;
    case WM_NOTIFY: {
        NMHDR& header = *reinterpret_cast<NMHDR*>(m.lParam);
        if (header.code == TTN_GETDISPINFOA || header.code == TTN_GETDISPINFOW)
            return OnToolTip(header);
        if (header.code == TBN_DROPDOWN)
            return OnToolbarDropDown(header, m.result);
        if (header.code == RBN_CHEVRONPUSHED && header.hwndFrom == rebar_.Hwnd()) {
            if (UINT command = TrackChevronMenu(reinterpret_cast<const NMREBARCHEVRON&>(header), Hwnd()))
                ::PostMessageA(Hwnd(), WM_COMMAND, command, 0);
            return true;
        }
        return false;
    }
    case kStartUpdateCheck:
    case kUpdateCheckResult:
        m.result = programMessages_ ? programMessages_(m.msg, m.wParam, m.lParam) : 0;
        return true;
    case WM_COMMAND:
        return OnFrameCommand(LOWORD(m.wParam));
    default:
        return false;
    }
}

bool CMainFrame::ProcessCustomizeMessage(CMessage& m)
{
    if (m.msg != WM_NOTIFY)
        return false;
    return toolbar_.ProcessNotify(*reinterpret_cast<const NMHDR*>(m.lParam), m.result);
}

}  // namespace tw
