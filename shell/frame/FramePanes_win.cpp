/*
 * Creates the placeholder as a visible, zero-sized white STATIC child with a client edge.
 */
#include "shell/frame/FramePanes.h"

namespace tw {

HWND CPlaceholderPane::CreatePane(HWND parent)
{
    hwnd_ = ::CreateWindowExA(WS_EX_CLIENTEDGE, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_WHITERECT, 0, 0, 0, 0, parent,
                              nullptr, ::GetModuleHandleA(nullptr), nullptr);
    return hwnd_;
}

}  // namespace tw
