#include "shell/ShowMessage_win.h"

#include "shell/ProgramLocation.h"

#include <windows.h>

namespace tw {

int ShowMessageText(unsigned style, const TStdStr& text)
{
    const ProgramLocation& location = ProgramLocation::Instance();
    HWND owner = static_cast<HWND>(location.OwnerWindow());
    if (!owner) {
        // Before the main window exists, a box must still sit above whatever is active.
        HWND active = GetActiveWindow();
        owner = active ? GetLastActivePopup(active) : nullptr;
    }
    return MessageBoxA(owner, text.c_str(), location.ProgramName().c_str(), style);
}

}  // namespace tw
