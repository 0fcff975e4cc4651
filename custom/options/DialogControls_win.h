// Small pieces the customisation dialogs share: picture buttons from the shared command
// pictures with a translated tooltip, text controls that act as links, and the help file.
#pragma once

#include <windows.h>

#include <map>
#include <vector>

#include "framework/core/StdStr.h"
#include "framework/win/Handles.h"

namespace tw {

class CDialogDecor {
public:
    explicit CDialogDecor(HWND dialog) : dialog_(dialog) {}
    CDialogDecor(const CDialogDecor&) = delete;
    CDialogDecor& operator=(const CDialogDecor&) = delete;

    // Shows picture index of the shared command pictures on the button (beside its text,
    // unless the button shows a picture only); a tooltip, when given, is translated each
    // time it shows.
    void SetPicture(int buttonId, unsigned picture, const char* tooltip = nullptr);
    // Marks a text control as a link: drawn in the link colour, with the hand cursor.
    void AddLink(int controlId) { links_.push_back(controlId); }

    // WM_CTLCOLORSTATIC, WM_SETCURSOR and the tooltips' WM_NOTIFY; true when handled.
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    bool IsLink(HWND control) const;

    HWND dialog_;
    HWND tooltips_ = nullptr;
    std::vector<CIconHandle> pictures_;
    std::map<UINT_PTR, TStdStr> tips_;  // tool window -> English tooltip
    std::vector<int> links_;
    TStdStr shownTip_;
};

}  // namespace tw
