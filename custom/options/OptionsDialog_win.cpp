/*
 * Runs the modal Options dialog. A tree lists the pages in kPages, and each page is created as a
 * modeless child dialog the first time it is shown; after that it is only hidden or shown.
 * OnInitDialog centres the dialog on its parent, decorates the buttons and the link, builds the
 * tree and shows the requested page, or the last page shown when kLastPage is asked for. OK
 * applies every page created so far and Cancel applies none; both store the shown page's id. The
 * context's retranslate callback translates the dialog and its tree texts again.
 */
#include "custom/options/OptionsDialog_win.h"

#include <commctrl.h>

#include "custom/languages/LanguageManager_win.h"
#include "custom/options/OptionsPages_win.h"
#include "custom/skins/SelectSkinsPage_win.h"
#include "framework/core/Translation.h"
#include "resources/resource.h"
#include "shell/settings/AppSettings.h"
#include "shell/ProgramLocation.h"
#include "shell/frame/FrameImages.h"
#include "shell/frame/FrameLinks.h"

namespace tw {
namespace {

// At 96 pixels per logical inch this becomes a font height of -24 pixels, because MulDiv(18, 96,
// 72) is 24.
const int kBannerPoints = 18;

// Factory for pages built from the context alone; each kPages row points at one factory.
template <class TPage>
std::unique_ptr<COptionsPage> MakePage(OptionsContext& context)
{
    return std::make_unique<TPage>(context);
}

// The skins page chooses as View > Skins does, for the program's main window.
std::unique_ptr<COptionsPage> MakeSkinsPage(OptionsContext&)
{
    // The context is not used; the page works on the shared frame skin manager and the owner
    // window.
    HWND frame = static_cast<HWND>(ProgramLocation::Instance().OwnerWindow());
    return std::make_unique<CSelectSkinsPage>(CFrameSkinManager::Instance(), frame);
}

// The pages in tree order, each with the function that makes it.
const OptionsPageEntry kPages[] = {
    {IDD_OPTIONS_GENERAL, "General", &MakePage<CGeneralPage>},
    {CSelectSkinsPage::kDialogId, CSelectSkinsPage::kTitle, &MakeSkinsPage},
    {IDD_SELECT_LANGUAGE, "Select Language", &MakePage<CSelectLanguagePage>},
};

// The system's window colour, each of red, green and blue 6 % darker.
COLORREF TreeBackground()
{
    // For white, 255 * 6 / 100 is 15 in integer arithmetic, so each channel becomes 240.
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    auto darker = [](int value) { return value - value * 6 / 100; };
    return RGB(darker(GetRValue(window)), darker(GetGValue(window)), darker(GetBValue(window)));
}

}  // namespace

COptionsDialog::COptionsDialog(int page, OptionsContext context)
    : CDialogImpl(IDD_OPTIONS), requested_(page), context_(std::move(context))
{
    // The callback captures this, so it is valid only while the dialog exists.
    context_.retranslate = [this] {
        TranslateWindow(Hwnd());
        RefreshTexts();
    };
}

COptionsDialog::~COptionsDialog() = default;

// Blocks until the dialog closes and returns DoModal's result, IDOK or IDCANCEL when closed
// through Close.
INT_PTR COptionsDialog::Open(int page, HWND parent, OptionsContext context)
{
    COptionsDialog dialog(page, std::move(context));
    return dialog.DoModal(parent);
}

BOOL COptionsDialog::OnInitDialog()
{
    HWND parent = ::GetParent(Hwnd());
    RECT outer = {};
    RECT own = {};
    // Centres on the parent's window rectangle: a parent spanning 0 to 800 and a dialog 400 wide
    // give a left edge of 200.
    if (parent && ::GetWindowRect(parent, &outer) && ::GetWindowRect(Hwnd(), &own)) {
        const int width = own.right - own.left;
        const int height = own.bottom - own.top;
        ::SetWindowPos(Hwnd(), nullptr, (outer.left + outer.right - width) / 2, (outer.top + outer.bottom - height) / 2,
                       0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    decor_ = std::make_unique<CDialogDecor>(Hwnd());
    decor_->SetPicture(IDOK, frame::images::kOk);
    decor_->SetPicture(IDCANCEL, frame::images::kCancel);
    decor_->AddLink(IDC_OPTIONS_LINK);
    HDC screen = ::GetDC(nullptr);
    const int height = -::MulDiv(kBannerPoints, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    bannerFont_.Reset(::CreateFontA(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
    ::SendMessageA(Item(IDC_OPTIONS_BANNER), WM_SETFONT, reinterpret_cast<WPARAM>(bannerFont_.Get()), TRUE);

    FillTree();
    // An id that matches no page leaves the first page selected.
    UINT wanted = requested_ == kLastPage ? AppSettings::Instance().lastOptionId.value : static_cast<UINT>(requested_);
    Page* page = &pages_.front();
    for (Page& candidate : pages_) {
        if (candidate.entry->dialogId == wanted)
            page = &candidate;
    }
    ::SendMessageA(Item(IDC_OPTIONS_TREE), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(page->item));
    ShowPage(*page);
    // The dialog's own texts are translated after the first page exists.
    TranslateWindow(Hwnd());
    return TRUE;
}

void COptionsDialog::FillTree()
{
    HWND tree = Item(IDC_OPTIONS_TREE);
    ::SendMessageA(tree, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(TreeBackground()));
    TStdStr title = Translate("Options");
    TVINSERTSTRUCTA insert = {};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = &title[0];
    root_ = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    for (const OptionsPageEntry& entry : kPages) {
        TStdStr text = Translate(entry.title);
        insert.hParent = root_;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = &text[0];
        // lParam holds the page's index in pages_, which fills in kPages order, so tree items and
        // pages_ stay in step.
        insert.item.lParam = static_cast<LPARAM>(pages_.size());
        auto item = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
        pages_.push_back({&entry, item, nullptr});
    }
    ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root_));
}

void COptionsDialog::RefreshTexts()
{
    HWND tree = Item(IDC_OPTIONS_TREE);
    // The text is taken by value so &text[0] gives a writable buffer for the call.
    auto setText = [tree](HTREEITEM item, TStdStr text) {
        TVITEMA change = {};
        change.mask = TVIF_TEXT;
        change.hItem = item;
        change.pszText = &text[0];
        ::SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&change));
    };
    // Every text is translated again from the English titles, so this works after any language
    // switch; the caption follows the page being shown.
    setText(root_, Translate("Options"));
    for (Page& page : pages_) {
        setText(page.item, Translate(page.entry->title));
        if (page.entry->dialogId == shown_)
            SetItemText(IDC_OPTIONS_CAPTION, Translate(page.entry->title).c_str());
    }
}

void COptionsDialog::ShowPage(Page& page)
{
    // A page is created once: it is placed over IDC_OPTIONS_AREA, inset by two pixels, right after
    // that control in z-order, and then translated. Later calls only change which page is visible.
    if (!page.dialog) {
        page.dialog = page.entry->create(context_);
        HWND window = page.dialog->CreateModeless(Hwnd());
        RECT area = {};
        ::GetWindowRect(Item(IDC_OPTIONS_AREA), &area);
        ::MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&area), 2);
        ::InflateRect(&area, -2, -2);
        ::SetWindowPos(window, Item(IDC_OPTIONS_AREA), area.left, area.top, area.right - area.left,
                       area.bottom - area.top, SWP_NOACTIVATE);
        TranslateWindow(window);
    }
    for (Page& other : pages_) {
        if (other.dialog && &other != &page)
            ::ShowWindow(other.dialog->Hwnd(), SW_HIDE);
    }
    ::ShowWindow(page.dialog->Hwnd(), SW_SHOW);
    shown_ = page.entry->dialogId;
    SetItemText(IDC_OPTIONS_CAPTION, Translate(page.entry->title).c_str());
}

HWND COptionsDialog::PageWindow(UINT dialogId) const
{
    for (const Page& page : pages_) {
        if (page.entry->dialogId == dialogId && page.dialog)
            return page.dialog->Hwnd();
    }
    return nullptr;
}

// OK applies every page that was opened, hidden or not, before closing; pages never opened are not
// applied.
bool COptionsDialog::OnCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case IDOK:
        for (Page& page : pages_) {
            if (page.dialog)
                page.dialog->Apply();
        }
        Close(IDOK);
        return true;
    case IDCANCEL:
        Close(IDCANCEL);
        return true;
    case IDC_OPTIONS_LINK:
        // Only a click opens the product page, but every notification from the link counts as
        // handled.
        if (code == STN_CLICKED)
            links::OpenLink(Hwnd(), links::kProductPage);
        return true;
    default:
        return CDialogImpl::OnCommand(id, code, control);
    }
}

// Both buttons close through here, so the last page shown is stored even on Cancel.
void COptionsDialog::Close(INT_PTR result)
{
    AppSettings::Instance().lastOptionId.value = shown_;
    EndDialog(result);
}

bool COptionsDialog::OnMessage(CMessage& m)
{
    // The decor gets first pick of each message, which covers the link colour, the cursor and the
    // tooltips.
    if (decor_ && decor_->OnMessage(m.msg, m.wParam, m.lParam, m.result))
        return true;
    if (m.msg != WM_NOTIFY)
        return false;
    const auto* header = reinterpret_cast<const NMTREEVIEWA*>(m.lParam);
    if (header->hdr.idFrom != IDC_OPTIONS_TREE || header->hdr.code != TVN_SELCHANGEDA)
        return false;
    const HTREEITEM item = header->itemNew.hItem;
    for (Page& page : pages_) {
        // Only a selection of a page other than the one shown calls ShowPage, yet every tree
        // selection change returns true.
        if (page.item == item && page.entry->dialogId != shown_)
            ShowPage(page);
    }
    return true;
}

}  // namespace tw
