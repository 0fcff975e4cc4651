/*
 * Joins the external tools link, the update checker and the Tell a Friend command to the main
 * frame. The constructor registers the commands, the program message handler and itself as a
 * message handler; the destructor stops the checker and, only while the frame's window still
 * exists, takes each registration back.
 */
#include "custom/FrameServices_win.h"

#include "custom/tools/ExternalToolsFrameLink_win.h"
#include "custom/tools/ExternalToolsManager_win.h"
#include "custom/mail/TellAFriend_win.h"
#include "custom/update/UpdateCheck_win.h"
#include "resources/resource.h"
#include "shell/frame/MainFrame.h"

namespace tw {

CFrameServices::CFrameServices(CMainFrame& frame)
    : frame_(frame),
      tools_(std::make_unique<CExternalToolsFrameLink>(frame, CExternalToolsManager::Instance())),
      update_(std::make_unique<CUpdateChecker>(frame))
{
    frame_.SetProgramMessageHandler(
        [this](UINT msg, WPARAM wParam, LPARAM lParam) { return update_->OnProgramMessage(msg, wParam, lParam); });
    frame_.SetCommandHandler(ID_HELP_CHECK_UPDATE, ID_HELP_CHECK_UPDATE, [this](UINT) { update_->CheckFromMenu(); });
    frame_.SetCommandHandler(ID_HELP_TELL_FRIEND, ID_HELP_TELL_FRIEND, [this](UINT) { TellAFriend(frame_.Hwnd()); });
    frame_.AddMessageHandler(this);
}

CFrameServices::~CFrameServices()
{
    update_->Shutdown();
    if (frame_.IsWindow()) {
        frame_.RemoveMessageHandler(this);
        frame_.SetProgramMessageHandler(nullptr);
        frame_.SetCommandHandler(ID_HELP_CHECK_UPDATE, ID_HELP_CHECK_UPDATE, nullptr);
        frame_.SetCommandHandler(ID_HELP_TELL_FRIEND, ID_HELP_TELL_FRIEND, nullptr);
    }
}

// Shutdown may thus run twice, here at WM_DESTROY and again in the destructor. Returns false for
// every message.
bool CFrameServices::ProcessMessage(CMessage& m)
{
    // The check stops with the window: nothing it finds later has a window to show in.
    if (m.msg == WM_DESTROY)
        update_->Shutdown();
    return false;
}

}  // namespace tw
