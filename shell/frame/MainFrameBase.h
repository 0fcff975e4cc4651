// The frame template: it fixes the order in which the main frame's handlers see a message.
// The handlers added with AddMessageHandler run first (the placement keeper, then the
// single-instance guard); then the derived frame's own handlers (TFrame::ProcessFrameMessage),
// the toolbar-customisation handlers (TFrame::ProcessCustomizeMessage), the base part's
// handlers (CFrameCore::ProcessBaseMessage), and finally the default window procedure.
#pragma once

#include "shell/frame/FrameCore.h"

namespace tw {

template <class TFrame>
class TMainFrameBase : public CFrameCore {
protected:
    bool OnMessage(CMessage& m) override
    {
        TFrame* self = static_cast<TFrame*>(this);
        if (self->ProcessFrameMessage(m))
            return true;
        if (self->ProcessCustomizeMessage(m))
            return true;
        return ProcessBaseMessage(m);
    }
};

}  // namespace tw
