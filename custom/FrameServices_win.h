// The customisation and online services of the running program, joined to its main frame
// once the frame exists and taken apart after the frame is gone.
#pragma once

#include <memory>

namespace tw {

class CMainFrame;
class CExternalToolsFrameLink;

class CFrameServices {
public:
    explicit CFrameServices(CMainFrame& frame);
    ~CFrameServices();
    CFrameServices(const CFrameServices&) = delete;
    CFrameServices& operator=(const CFrameServices&) = delete;

private:
    std::unique_ptr<CExternalToolsFrameLink> tools_;
};

}  // namespace tw
