// Joins the external tools to the main frame: the Tools > External Tools submenu, the
// external tools bar, the tool commands, the drop-down and the manager dialog, the
// status-bar and tooltip texts, and saving when the frame goes.
#pragma once

#include <windows.h>

#include "framework/win/WindowImpl.h"

namespace tw {

class CExternalToolsManager;
class CMainFrame;

// The identifier a menu gives the item that opens submenu.
UINT PopupItemId(HMENU submenu);

class CExternalToolsFrameLink : public IMessageHandler {
public:
    // The frame must exist; the link must outlive it or be destroyed first.
    CExternalToolsFrameLink(CMainFrame& frame, CExternalToolsManager& manager);
    virtual ~CExternalToolsFrameLink();
    CExternalToolsFrameLink(const CExternalToolsFrameLink&) = delete;
    CExternalToolsFrameLink& operator=(const CExternalToolsFrameLink&) = delete;

    // The submenu Tools > External Tools of the frame's menu, found by its manager item.
    HMENU Submenu() const { return submenu_; }
    // Builds the submenu and the bar again from the manager's list.
    void Refresh();
    void OpenManagerDialog();
    void ShowDropDown(const RECT& buttonOnScreen);

    bool ProcessMessage(CMessage& m) override;

private:
    CMainFrame& frame_;
    CExternalToolsManager& manager_;
    HMENU submenu_ = nullptr;
};

}  // namespace tw
