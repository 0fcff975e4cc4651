/*
 * Shows the inverse of the "no update check" bit of SysFlags as one check box: ticked when the bit
 * is clear at init. Apply writes the box back, clearing the bit when ticked and setting it
 * otherwise.
 */
#include "custom/options/OptionsPages_win.h"

#include "resources/resource.h"
#include "shell/settings/AppSettings.h"

namespace tw {

CGeneralPage::CGeneralPage(OptionsContext&) : COptionsPage(IDD_OPTIONS_GENERAL) {}

BOOL CGeneralPage::OnInitDialog()
{
    const bool checks = (AppSettings::Instance().sysFlags & AppSettings::kNoUpdateCheck) == 0;
    ::CheckDlgButton(Hwnd(), IDC_AUTO_UPDATE_CHECK, checks ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CGeneralPage::Apply()
{
    std::uint32_t& flags = AppSettings::Instance().sysFlags;
    if (::IsDlgButtonChecked(Hwnd(), IDC_AUTO_UPDATE_CHECK) == BST_CHECKED)
        flags &= ~AppSettings::kNoUpdateCheck;
    else
        flags |= AppSettings::kNoUpdateCheck;
}

}  // namespace tw
