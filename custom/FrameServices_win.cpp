#include "custom/FrameServices_win.h"

#include "custom/ExternalToolsFrameLink_win.h"
#include "custom/ExternalToolsManager_win.h"

namespace tw {

CFrameServices::CFrameServices(CMainFrame& frame)
    : tools_(std::make_unique<CExternalToolsFrameLink>(frame, CExternalToolsManager::Instance()))
{
}

CFrameServices::~CFrameServices() = default;

}  // namespace tw
