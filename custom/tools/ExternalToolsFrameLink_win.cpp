/*
 * Wires the external tools manager into the main frame. The constructor finds the submenu that
 * holds the manager command and maps the generic tools picture to the bar, manager and submenu
 * commands. It then routes the tool command range, the manager command and the drop-down to this
 * link and the manager, and registers for frame messages. The destructor undoes these steps,
 * touching the frame only while its window exists. Refresh rebuilds the submenu and the bar from
 * the manager's list; it runs at construction and again after the dialog's OK.
 */
#include "custom/tools/ExternalToolsFrameLink_win.h"

#include <commctrl.h>

#include "custom/tools/ExternalToolsDialog_win.h"
#include "custom/tools/ExternalToolsManager_win.h"
#include "framework/win/StringResources.h"
#include "resources/resource.h"
#include "shell/frame/FrameImages.h"
#include "shell/frame/MainFrame.h"

namespace tw {
namespace {

const int kProviderOrder = 40;  // after the languages and skins answer for their commands

// The popup that holds the command, searched depth first.
HMENU FindPopupHolding(HMENU menu, UINT command)
{
    // Each direct popup's own items are scanned before its popups are searched, so the first popup
    // in depth-first order that lists the command itself is returned; a null menu counts 0 items
    // and gives nullptr.
    int count = menu ? ::GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        HMENU sub = ::GetSubMenu(menu, i);
        if (!sub)
            continue;
        int items = ::GetMenuItemCount(sub);
        for (int j = 0; j < items; ++j) {
            if (::GetMenuItemID(sub, j) == command)
                return sub;
        }
        if (HMENU found = FindPopupHolding(sub, command))
            return found;
    }
    return nullptr;
}

}  // namespace

UINT PopupItemId(HMENU submenu)
{
    // The handle's value, narrowed to a UINT, is the key under which the image registry maps the
    // submenu's item.
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(submenu));
}

CExternalToolsFrameLink::CExternalToolsFrameLink(CMainFrame& frame, CExternalToolsManager& manager)
    : frame_(frame), manager_(manager)
{
    submenu_ = FindPopupHolding(frame_.CommandBar().Menu(), ID_TOOLS_MANAGE);
    CImageRegistry& registry = CImageRegistry::Instance();
    const PictureId generic = MakePicture(frame::images::kExternalTools, 0);
    registry.MapCommand(ID_VIEW_TOOLS_BAR, generic);
    registry.MapCommand(ID_TOOLS_MANAGE, generic);
    if (submenu_)
        registry.MapCommand(PopupItemId(submenu_), generic);
    frame_.SetCommandHandler(ID_TOOLS_FIRST, ID_TOOLS_LAST, [this](UINT id) { manager_.Run(id, frame_.Hwnd()); });
    frame_.SetCommandHandler(ID_TOOLS_MANAGE, ID_TOOLS_MANAGE, [this](UINT) { OpenManagerDialog(); });
    frame_.SetToolsDropDownHandler([this](const RECT& button) { ShowDropDown(button); });
    AddCommandTextProvider(kProviderOrder, [this](UINT id) { return manager_.CommandText(id); });
    manager_.SetSelectedFileSource([this] { return frame_.SelectedIconPath(); });
    frame_.AddMessageHandler(this);
    // Runs last, so the first menu and bar are built only after every handler and the
    // selected-file source are in place.
    Refresh();
}

CExternalToolsFrameLink::~CExternalToolsFrameLink()
{
    RemoveCommandTextProvider(kProviderOrder);
    if (submenu_)
        CImageRegistry::Instance().UnmapCommand(PopupItemId(submenu_));
    manager_.SetSelectedFileSource(nullptr);
    // Once the frame's window is gone, its handlers are left alone; the registry and manager steps
    // above are undone in any case.
    if (frame_.IsWindow()) {
        frame_.RemoveMessageHandler(this);
        frame_.SetCommandHandler(ID_TOOLS_FIRST, ID_TOOLS_LAST, nullptr);
        frame_.SetCommandHandler(ID_TOOLS_MANAGE, ID_TOOLS_MANAGE, nullptr);
        frame_.SetToolsDropDownHandler(nullptr);
    }
}

void CExternalToolsFrameLink::Refresh()
{
    manager_.RebuildMenu(submenu_);
    HWND bar = frame_.ToolsToolbar();
    if (!bar)
        return;
    manager_.BuildBarButtons(bar);
    // The toolbar's full size after the rebuild becomes the band's child size, so the rebar makes
    // room for every button.
    SIZE size = {};
    ::SendMessageA(bar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
    frame_.ReBar().UpdateBandChildSize(IDW_BAND_TOOLS, size.cx, size.cy);
    frame_.UpdateLayout();
}

void CExternalToolsFrameLink::OpenManagerDialog()
{
    // The busy mark lasts through the whole modal loop, and command states are brought up to date
    // before the dialog opens.
    CFrameCore::CBusyMark busy(frame_);
    frame_.UpdateCommandStates();
    CExternalToolsDialog dialog(manager_, [this] { Refresh(); });
    dialog.DoModal(frame_.Hwnd());
}

void CExternalToolsFrameLink::ShowDropDown(const RECT& buttonOnScreen)
{
    // The popup opens at the button's bottom-left corner, and its commands go to the frame window,
    // which routes them to the handlers set in the constructor.
    if (!submenu_)
        return;
    ::TrackPopupMenu(submenu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, buttonOnScreen.left,
                     buttonOnScreen.bottom, 0, frame_.Hwnd(), nullptr);
}

bool CExternalToolsFrameLink::ProcessMessage(CMessage& m)
{
    // The list is saved while the frame goes, not at process end, so that a closing
    // session or a setup program waiting for the window finds it written.
    if (m.msg == WM_DESTROY)
        manager_.SaveIfModified();
    // False lets the frame and other handlers still see every message, WM_DESTROY included.
    return false;
}

}  // namespace tw
