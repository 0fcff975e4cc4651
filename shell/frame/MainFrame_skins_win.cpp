// The skin on the main frame: the frame is attached as it is created, View > Skins is
// filled from the skins found, and the menu bar shows the skin's picture.
#include "shell/frame/MainFrame.h"

#include "custom/skins/FrameSkinManager_win.h"
#include "resources/resource.h"

namespace tw {

void CMainFrame::InstallSkinHooks()
{
    CFrameSkinManager& skins = CFrameSkinManager::Instance();
    // The menu is still the window's own here; the menu bar takes it over later.
    skins.BuildMenu(CFrameSkinManager::FindMenu(::GetMenu(Hwnd())));
    SetCommandHandler(ID_SKIN_FIRST, ID_SKIN_LAST,
                      [this](UINT id) { CFrameSkinManager::Instance().OnMenuCommand(id, Hwnd()); });
    skins.SetSkinChangedHandler([this] { OnSkinChanged(); });
    skins.Attach(Hwnd());
}

void CMainFrame::RemoveSkinHooks()
{
    CFrameSkinManager::Instance().SetSkinChangedHandler(nullptr);
}

void CMainFrame::OnSkinChanged()
{
    CFrameSkinManager& skins = CFrameSkinManager::Instance();
    SetSkinActive(!skins.SkinName().empty());
    commandBar_.SetBackground(skins.MenuBarWatermark());
}

TStdStr CMainFrame::SkinCommandText(UINT id) const
{
    return CFrameSkinManager::Instance().CommandText(id);
}

} // namespace tw
