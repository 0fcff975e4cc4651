/*
 * Fills the About box's product and version fields from the product constants when the dialog
 * opens.
 */
#include "shell/frame/FrameAboutDialog.h"

#include "resources/resource.h"
#include "shell/frame/FrameLinks.h"

namespace tw {

CFrameAboutDialog::CFrameAboutDialog() : CDialogImpl(IDD_ABOUTBOX) {}

BOOL CFrameAboutDialog::OnInitDialog()
{
    SetItemText(IDC_ABOUT_PRODUCT, product::kName);
    SetItemText(IDC_ABOUT_VERSION, product::kVersionText);
    return TRUE;
}

}  // namespace tw
