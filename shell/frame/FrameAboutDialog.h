// The About box (dialog 100): the product name, the version and the copyright.
#pragma once

#include "framework/win/DialogImpl.h"

namespace tw {

class CFrameAboutDialog : public CDialogImpl {
public:
    CFrameAboutDialog();

protected:
    BOOL OnInitDialog() override;
};

}  // namespace tw
