/*
 * Lists the skins CFrameSkinManager found, shows the selected skin's manifest, and applies the
 * page's choice through the manager's menu-command path, so that the View > Skins mark moves too.
 * The choice is either the Disable box or a list row. Differs compares it with the skin in force
 * and gates the Set as Default button, the dialog's OK and a double-click. The manifest's mail
 * address and link are kept as read, and OpenLink uses those rather than the controls' markup.
 */
#include "custom/skins/SelectSkinsPage_win.h"

#include "shell/frame/FrameLinks.h"

#include <commctrl.h>
#include <shellapi.h>

#include "resources/resource.h"
#include "resources/resource_skins.h"
#include "shell/frame/FrameImages.h"

namespace tw {
namespace {

void SetLinkText(HWND link, const TStdStr& text)
{
    // The <a> markup turns the whole text into a single link; empty text leaves the control blank,
    // with no link.
    TStdStr markup = text.empty() ? TStdStr() : "<a>" + text + "</a>";
    ::SetWindowTextA(link, markup.c_str());
}

} // namespace

CSelectSkinsPage::CSelectSkinsPage(CFrameSkinManager& manager, HWND frame)
    : COptionsPage(kDialogId), manager_(manager), frame_(frame)
{
}

CSelectSkinsPage::~CSelectSkinsPage() = default;

BOOL CSelectSkinsPage::OnInitDialog()
{
    HWND list = Item(IDC_SKIN_LIST);
    ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT area = {};
    ::GetClientRect(list, &area);
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH;
    // A client rectangle starts at 0, so right is its width; the scroll bar's width is kept free.
    column.cx = area.right - ::GetSystemMetrics(SM_CXVSCROLL);
    ::SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    const auto& skins = manager_.Skins();
    for (size_t i = 0; i < skins.size(); ++i) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        // Rows are inserted in order, so a row index equals the index into Skins(), which
        // GetManifest and kFirstSkinCommand rely on.
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<char*>(skins[i].c_str());
        ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }

    // The current state: the box ticked for no skin, else the current skin's row.
    int current = manager_.CurrentIndex();
    ::CheckDlgButton(Hwnd(), IDC_SKIN_DISABLE, current < 0 ? BST_CHECKED : BST_UNCHECKED);
    ::EnableWindow(list, current >= 0);
    // With no skin current, row 0 is still selected so its manifest shows; the ticked box keeps
    // Differs false until a change.
    if (!skins.empty()) {
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = state.stateMask;
        ::SendMessageA(list, LVM_SETITEMSTATE, current >= 0 ? current : 0, reinterpret_cast<LPARAM>(&state));
    }

    // The tooltip is translated each time it shows, so it follows a language switch.
    decor_ = std::make_unique<CDialogDecor>(Hwnd());
    decor_->SetPicture(IDC_SKIN_APPLY, frame::images::kSetDefault, "Set as Default");

    // Reads the selection just set; with an empty list the row is -1 and the manager returns an
    // empty manifest.
    ShowManifest();
    UpdateApply();
    return TRUE;
}

int CSelectSkinsPage::SelectedRow() const
{
    return static_cast<int>(
        ::SendMessageA(Item(IDC_SKIN_LIST), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

bool CSelectSkinsPage::Disabled() const
{
    return ::IsDlgButtonChecked(Hwnd(), IDC_SKIN_DISABLE) == BST_CHECKED;
}

void CSelectSkinsPage::ShowManifest()
{
    SkinManifest manifest = manager_.GetManifest(SelectedRow());
    email_ = manifest.email;
    link_ = manifest.link;
    ::SetDlgItemTextA(Hwnd(), IDC_SKIN_COMMENTS, manifest.description.c_str());
    SetLinkText(Item(IDC_SKIN_EMAIL), email_);
    SetLinkText(Item(IDC_SKIN_LINK), link_);
}

bool CSelectSkinsPage::Differs() const
{
    int current = manager_.CurrentIndex();
    // E.g. box ticked with skin 2 in force gives true; row 1 selected with skin 1 in force gives
    // false; no selected row gives false.
    return Disabled() ? current >= 0 : SelectedRow() >= 0 && SelectedRow() != current;
}

void CSelectSkinsPage::UpdateApply()
{
    // Enabled only while the page's choice differs from the skin in force.
    ::EnableWindow(Item(IDC_SKIN_APPLY), Differs());
}

void CSelectSkinsPage::Apply()
{
    // OK calls Apply on pages that may never have been shown; without a window there is no choice
    // to compare.
    if (Hwnd() && Differs())
        OnApply();
}

void CSelectSkinsPage::OnApply()
{
    // E.g. row 3 gives kFirstSkinCommand + 3 = 35705.
    UINT command = Disabled() ? CFrameSkinManager::kDisableCommand
                              : CFrameSkinManager::kFirstSkinCommand + static_cast<UINT>(SelectedRow());
    // With no row the command built from -1 is not sent.
    if (!Disabled() && SelectedRow() < 0)
        return;
    manager_.OnMenuCommand(command, frame_);
    ::EnableWindow(Item(IDC_SKIN_APPLY), FALSE);
    ::InvalidateRect(Item(IDC_SKIN_LIST), nullptr, TRUE);
}

bool CSelectSkinsPage::OnCommand(UINT id, UINT code, HWND)
{
    if (id == IDC_SKIN_DISABLE && code == BN_CLICKED) {
        ::EnableWindow(Item(IDC_SKIN_LIST), !Disabled());
        UpdateApply();
        return true;
    }
    if (id == IDC_SKIN_APPLY && code == BN_CLICKED) {
        OnApply();
        return true;
    }
    return false; // a page never ends itself on Enter or Escape
}

bool CSelectSkinsPage::OnMessage(CMessage& m)
{
    if (decor_ && decor_->OnMessage(m.msg, m.wParam, m.lParam, m.result))
        return true;
    if (m.msg != WM_NOTIFY)
        return false;
    const NMHDR& header = *reinterpret_cast<const NMHDR*>(m.lParam);
    // Goes through Apply, so a double-click on the skin already in force does nothing.
    if (header.idFrom == IDC_SKIN_LIST && header.code == NM_DBLCLK) {
        Apply();
        return true;
    }
    if (header.idFrom == IDC_SKIN_LIST && header.code == LVN_ITEMCHANGED) {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        // A move fires once for the row losing the selection and once for the row gaining it; both
        // calls read the current selection, so they give the same result.
        if ((change.uChanged & LVIF_STATE) && ((change.uNewState ^ change.uOldState) & LVIS_SELECTED)) {
            ShowManifest();
            UpdateApply();
        }
        return true;
    }
    if ((header.idFrom == IDC_SKIN_EMAIL || header.idFrom == IDC_SKIN_LINK) &&
        (header.code == NM_CLICK || header.code == NM_RETURN)) {
        OpenLink(header);
        return true;
    }
    return false;
}

void CSelectSkinsPage::OpenLink(const NMHDR& header)
{
    // The e-mail check is needed because "mailto:" alone is not empty; an empty link_ leaves the
    // target empty.
    TStdStr target = header.idFrom == IDC_SKIN_EMAIL ? "mailto:" + email_ : link_;
    // The skin's own texts: only a web page or a mail address is opened.
    if (!target.empty() && !(header.idFrom == IDC_SKIN_EMAIL && email_.empty()))
        links::OpenLink(Hwnd(), target);
}

} // namespace tw
