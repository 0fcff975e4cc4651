// Keeps the main window's placement across runs in "Settings"\"Placement". It sits first
// in the frame's message chain: on the first WM_PAINT it restores the saved placement (or
// shows the window with SW_SHOWDEFAULT when there is none worth applying), on WM_DESTROY
// and at the end of the session it saves the placement, but only when the restore step
// ran. It never consumes a message.
#pragma once

#include <windows.h>

#include "framework/win/WindowImpl.h"

namespace tw {

class CFramePlacementKeeper : public IMessageHandler {
public:
    bool ProcessMessage(CMessage& m) override;

    bool HasRestored() const { return restored_; }

private:
    void Restore(HWND frame);
    void Save(HWND frame) const;

    bool restored_ = false;
};

}  // namespace tw
