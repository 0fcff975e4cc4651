// A pane with a title header and a close button above one client window. The close
// button sends WM_COMMAND with kPaneCloseId and the container's own window as lParam to
// the container's parent, so that the owner can tell which pane asked to close.
#pragma once

#include <windows.h>

#include "framework/core/StdStr.h"
#include "framework/win/Handles.h"
#include "framework/win/WindowImpl.h"

namespace tw {

class CPaneContainer : public CWindowImpl {
public:
    static constexpr UINT kPaneCloseId = 0xE152;

    HWND Create(HWND parent, const TStdStr& title);

    void SetClient(HWND client);
    HWND Client() const { return client_; }
    void SetTitle(const TStdStr& title);
    const TStdStr& Title() const { return title_; }
    HWND CloseButton() const { return closeButton_; }
    int HeaderHeight() const;

    void UpdateLayout();

protected:
    bool OnMessage(CMessage& m) override;

private:
    void PaintHeader(HDC dc);
    void DrawCloseButton(const DRAWITEMSTRUCT& item);

    TStdStr title_;
    HWND client_ = nullptr;
    HWND closeButton_ = nullptr;
};

}  // namespace tw
