/*
 * Shows the languages of LanguageManager with their flags, fills the translator fields for the row
 * that becomes selected, and switches language on Set as Default, a double-click or the Options
 * dialog's OK. The list control is given only a row count. Each cell's text and flag image are
 * supplied on request through LVN_GETDISPINFOA, so rows map straight to LanguageManager indexes.
 * SetAsDefault is the one path that changes language. It goes through the context's selectLanguage
 * when that is set, else SwitchLanguage, then asks the dialog to retranslate itself.
 */
#include "custom/options/OptionsPages_win.h"

#include <commctrl.h>

#include "custom/languages/LanguageManager_win.h"
#include "framework/win/ImageRegistry.h"
#include "resources/resource.h"
#include "shell/frame/FrameHelp.h"
#include "shell/frame/FrameImages.h"
#include "shell/frame/FrameLinks.h"

namespace tw {

CSelectLanguagePage::CSelectLanguagePage(OptionsContext& context)
    : COptionsPage(IDD_SELECT_LANGUAGE), context_(context)
{
}

CSelectLanguagePage::~CSelectLanguagePage() = default;

BOOL CSelectLanguagePage::OnInitDialog()
{
    decor_ = std::make_unique<CDialogDecor>(Hwnd());
    decor_->SetPicture(IDC_LANGUAGE_SET_DEFAULT, frame::images::kSetDefault, "Set as Default");
    decor_->SetPicture(IDC_LANGUAGE_HELP, frame::images::kHelp, "Help");
    decor_->AddLink(IDC_LANGUAGE_EMAIL);
    decor_->AddLink(IDC_LANGUAGE_WEBSITE);

    HWND list = Item(IDC_LANGUAGE_LIST);
    ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    // The flags belong to the image registry; the list only borrows them (its template
    // shares its image lists).
    ::SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL,
                   reinterpret_cast<LPARAM>(CImageRegistry::Instance().List(frame::images::kLanguageFlags)));
    RECT client = {};
    ::GetClientRect(list, &client);
    // Both columns share the client width left after a vertical scroll bar, e.g. a 300 px client
    // and a 17 px bar give 141 px each.
    const int width = (client.right - client.left - ::GetSystemMetrics(SM_CXVSCROLL)) / 2;
    for (int column = 0; column < 2; ++column) {
        LVCOLUMNA info = {};
        info.mask = LVCF_WIDTH;
        info.cx = width;
        ::SendMessageA(list, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&info));
    }
    LanguageManager& languages = LanguageManager::Instance();
    ::SendMessageA(list, LVM_SETITEMCOUNT, languages.Count(), 0);
    const int current = languages.CurrentIndex();
    // Called directly so that the fields and the button are set even when no language is current:
    // row -1 leaves every field empty and Set as Default disabled.
    ShowDetails(current);
    if (current >= 0) {
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list, LVM_SETITEMSTATE, current, reinterpret_cast<LPARAM>(&state));
        ::SendMessageA(list, LVM_ENSUREVISIBLE, current, FALSE);
    }
    return TRUE;
}

int CSelectLanguagePage::SelectedRow() const
{
    // Starting from -1 searches from the first row; the result is -1 when no row is selected.
    return static_cast<int>(::SendMessageA(Item(IDC_LANGUAGE_LIST), LVM_GETNEXTITEM, -1, LVNI_SELECTED));
}

void CSelectLanguagePage::ShowDetails(int row)
{
    LanguageManager& languages = LanguageManager::Instance();
    // Any row outside the manager's range, -1 included, blanks all four fields instead of reading
    // an entry.
    const bool known = row >= 0 && row < languages.Count();
    const TStdStr name = known ? languages.At(row).name : TStdStr();
    const struct {
        int control;
        const char* key;
    } fields[] = {{IDC_LANGUAGE_TRANSLATOR, "Translator"},
                  {IDC_LANGUAGE_EMAIL, "Email"},
                  {IDC_LANGUAGE_WEBSITE, "Website"},
                  {IDC_LANGUAGE_VERSION, "Version"}};
    for (const auto& field : fields)
        SetItemText(field.control, known ? languages.GetInfo(name, field.key).c_str() : "");
    ::EnableWindow(Item(IDC_LANGUAGE_SET_DEFAULT), known && !languages.IsCurrent(row));
}

void CSelectLanguagePage::SetAsDefault()
{
    // OK runs Apply on every page, including one whose window was never made; with no window there
    // is no selection to read.
    if (!Hwnd())
        return;
    const int row = SelectedRow();
    LanguageManager& languages = LanguageManager::Instance();
    // No selection, or the language already current, changes nothing and skips the retranslation
    // below.
    if (row < 0 || row >= languages.Count() || languages.IsCurrent(row))
        return;
    if (context_.selectLanguage)
        context_.selectLanguage(row);
    else
        SwitchLanguage(row);
    ::EnableWindow(Item(IDC_LANGUAGE_SET_DEFAULT), FALSE);
    ::InvalidateRect(Item(IDC_LANGUAGE_LIST), nullptr, TRUE);
    // Runs after the switch so that the whole Options dialog, this page included, is redrawn in
    // the new language.
    if (context_.retranslate)
        context_.retranslate();
}

void CSelectLanguagePage::OpenLinkOf(int controlId, const TStdStr& prefix)
{
    // Reads at most 1023 characters; an empty field opens nothing.
    char text[1024] = {};
    ::GetDlgItemTextA(Hwnd(), controlId, text, sizeof(text));
    if (text[0])
        links::OpenLink(Hwnd(), prefix + text);
}

bool CSelectLanguagePage::OnCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case IDC_LANGUAGE_SET_DEFAULT:
        SetAsDefault();
        return true;
    case IDC_LANGUAGE_HELP:
        help::ShowTopic(Hwnd(), help::kLocalizationTopic);
        return true;
    case IDC_LANGUAGE_EMAIL:
        // Other notifications from these two controls are still taken as handled, without opening
        // anything.
        if (code == STN_CLICKED)
            OpenLinkOf(id, "mailto:");
        return true;
    case IDC_LANGUAGE_WEBSITE:
        if (code == STN_CLICKED)
            OpenLinkOf(id, TStdStr());
        return true;
    default:
        return COptionsPage::OnCommand(id, code, control);
    }
}

bool CSelectLanguagePage::OnListNotify(NMHDR& header)
{
    if (header.code == LVN_GETDISPINFOA) {
        LVITEMA& item = reinterpret_cast<NMLVDISPINFOA&>(header).item;
        const LanguageEntry& entry = LanguageManager::Instance().At(item.iItem);
        if (item.mask & LVIF_TEXT) {
            // Column 0 shows the translated name, column 1 the name itself in brackets. The text
            // lives in cellText_ because the list reads pszText after this returns, so a local
            // string would already be gone.
            cellText_ = CutListText(item.iSubItem == 0 ? Translate(entry.name) : "[" + entry.name + "]");
            item.pszText = &cellText_[0];
        }
        if (item.mask & LVIF_IMAGE)
            item.iImage = entry.imageIndex;
        return true;
    }
    if (header.code == NM_DBLCLK) {
        SetAsDefault();
        return true;
    }
    if (header.code == LVN_ITEMCHANGED) {
        const auto& change = reinterpret_cast<NMLISTVIEW&>(header);
        const UINT both = LVIS_SELECTED | LVIS_FOCUSED;
        // Acts only when a row gains both selected and focused, so the old row losing them does
        // not blank the details.
        if ((change.uNewState & both) == both && (change.uOldState & both) != both)
            ShowDetails(change.iItem);
        return true;
    }
    return false;
}

bool CSelectLanguagePage::OnMessage(CMessage& m)
{
    // The decor sees every message first, for its pictures, tooltips and links.
    if (decor_ && decor_->OnMessage(m.msg, m.wParam, m.lParam, m.result))
        return true;
    if (m.msg == WM_NOTIFY) {
        auto& header = *reinterpret_cast<NMHDR*>(m.lParam);
        // Notifications from other controls fall through as unhandled.
        if (header.idFrom == IDC_LANGUAGE_LIST)
            return OnListNotify(header);
    }
    return false;
}

}  // namespace tw
