// The customisation and online services of the running program, joined to its main frame
// once the frame exists and taken apart after the frame is gone.
#pragma once

#include <memory>

#include "framework/win/WindowImpl.h"

namespace tw {

class CMainFrame;
class CExternalToolsFrameLink;
class CUpdateChecker;

class CFrameServices : public IMessageHandler {
public:
    explicit CFrameServices(CMainFrame& frame);
    virtual ~CFrameServices();
    CFrameServices(const CFrameServices&) = delete;
    CFrameServices& operator=(const CFrameServices&) = delete;

    CUpdateChecker& UpdateChecker() { return *update_; }

    bool ProcessMessage(CMessage& m) override;

private:
    CMainFrame& frame_;
    std::unique_ptr<CExternalToolsFrameLink> tools_;
    std::unique_ptr<CUpdateChecker> update_;
};

}  // namespace tw
