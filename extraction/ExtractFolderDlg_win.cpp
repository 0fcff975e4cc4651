/*
 * Control handling of the folder-extraction dialog. OnInitDialog sets the window icons, the class
 * boxes, the button pictures, the tooltip, auto-complete, the history and a status bar, then calls
 * NewExtract to reach the Ready state. OnCommand routes each control to its handler. The
 * colour-filter box enables the six class boxes, and while it is off every box is checked and
 * disabled. ReadMaskFromBoxes copies the boxes into mask_, the same mask OnInitDialog showed, so
 * the boxes and mask_ share state through kClassBoxes.
 */
#include "extraction/ExtractFolderDlg_win.h"

#include <shldisp.h>
#include <shlobj.h>

#include "extraction/FolderField.h"
#include "framework/core/Translation.h"
#include "resources/resource.h"

namespace tw {
namespace {

// The six class boxes and the colour-class bit each one mirrors.
struct SClassBox {
    int id;
    ColourClassMask bit;
};
// One table drives showing, enabling and reading the boxes, so a box added here is handled in all
// three places.
constexpr SClassBox kClassBoxes[] = {
    {IDC_CLASS_WINXP, kClassWinXP}, {IDC_CLASS_16M, kClass16M}, {IDC_CLASS_256, kClass256},
    {IDC_CLASS_16, kClass16},       {IDC_CLASS_4, kClass4},     {IDC_CLASS_MONO, kClassMono},
};

// A null window or an empty text gives "". The buffer has room for the terminator, and the resize
// keeps only as many characters as GetWindowTextA actually copied.
TStdStr WindowText(HWND hwnd)
{
    const int length = hwnd ? ::GetWindowTextLengthA(hwnd) : 0;
    if (length <= 0)
        return TStdStr();
    TStdStr text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(hwnd, &text[0], length + 1)));
    return text;
}

}  // namespace

// The history is stored under productKey + "\\ExtractFolder" in the value "History".
CExtractFolderDlg::CExtractFolderDlg(CIconView& view, CStatusBar* mainStatus, HIMAGELIST pictures,
                                     const TStdStr& productKey)
    : CDialogImpl(IDD_EXTRACT_FOLDER),
      view_(view),
      mainStatus_(mainStatus),
      pictures_(pictures),
      history_(productKey + "\\ExtractFolder", "History")
{
}

CExtractFolderDlg::~CExtractFolderDlg() = default;

BOOL CExtractFolderDlg::OnInitDialog()
{
    if (pictures_) {
        bigIcon_.Reset(ImageList_GetIcon(pictures_, kDialogPicture, ILD_NORMAL));
        smallIcon_.Reset(ImageList_GetIcon(pictures_, kDialogPicture, ILD_NORMAL));
        ::SendMessageA(Hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.Get()));
        ::SendMessageA(Hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.Get()));
    }
    CentreOverOwner();
    // The boxes show mask_, which starts as kClassAll and keeps whatever an earlier
    // ReadMaskFromBoxes left in it.
    for (const SClassBox& box : kClassBoxes)
        ::CheckDlgButton(Hwnd(), box.id, (mask_ & box.bit) ? BST_CHECKED : BST_UNCHECKED);
    SetButtonPicture(IDCANCEL, kCancelPicture);
    SetButtonPicture(IDC_FOLDER_BROWSE, kBrowsePicture);
    AddBrowseTooltip();
    AttachAutoComplete();
    history_.Attach(Item(IDC_FOLDER_COMBO));
    history_.LoadHistory();
    status_ = ::CreateStatusWindowA(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, "", Hwnd(),
                                    IDW_STATUS_BAR);
    SetItemText(IDC_FOLDER_START, "&Start Extract");
    NewExtract();
    // Called after the boxes are set, so with the filter box off every class box ends up checked
    // and disabled.
    OnColourFilter();
    return FALSE;  // NewExtract put the focus in the folder field
}

bool CExtractFolderDlg::OnCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case IDC_FOLDER_START:
        StartStopScan();
        return true;
    case IDCANCEL:
        OnCancel();
        return true;
    case IDC_FOLDER_COMBO:
        // An edit re-checks the typed text. A pick from the history enables Start directly,
        // because the edit text may still show the old entry when CBN_SELCHANGE arrives.
        if (code == CBN_EDITCHANGE)
            UpdateStartFromText();
        else if (code == CBN_SELCHANGE)
            Enable(IDC_FOLDER_START, true);
        return true;
    case IDC_NEW_EXTRACT:
        NewExtract();
        return true;
    case IDC_FOLDER_BROWSE:
        OnBrowse();
        return true;
    case IDC_COLOUR_FILTER:
        OnColourFilter();
        return true;
    default:
        return false;
    }
}

// The status bar places itself along the dialog's edge on WM_SIZE. Returning false leaves the
// message to the default handling.
bool CExtractFolderDlg::OnMessage(CMessage& m)
{
    if (m.msg == WM_SIZE && status_)
        ::SendMessageA(status_, WM_SIZE, 0, 0);
    return false;
}

// Returns to Ready: New Extract is disabled, the folder controls are enabled, Start follows the
// text, and the status bar is cleared.
void CExtractFolderDlg::NewExtract()
{
    Enable(IDC_NEW_EXTRACT, false);
    UpdateStartFromText();
    Enable(IDC_FOLDER_COMBO, true);
    Enable(IDC_FOLDER_BROWSE, true);
    SetStatusText(TStdStr());
    FocusFolderField();
}

// While a scan runs, Cancel (and the close box, which the dialog manager turns into Cancel)
// only stops it, so the dialog never goes away under the running walk.
void CExtractFolderDlg::OnCancel()
{
    if (running_)
        StartStopScan();
    else
        EndDialog(IDCANCEL);
}

TStdStr CExtractFolderDlg::FolderText() const
{
    return WindowText(Item(IDC_FOLDER_COMBO));
}

void CExtractFolderDlg::UpdateStartFromText()
{
    // Start is enabled only while FolderFieldText of the field's text is non-empty.
    Enable(IDC_FOLDER_START, !FolderFieldText(FolderText()).empty());
}

void CExtractFolderDlg::OnColourFilter()
{
    const bool on = ::IsDlgButtonChecked(Hwnd(), IDC_COLOUR_FILTER) == BST_CHECKED;
    for (const SClassBox& box : kClassBoxes) {
        Enable(box.id, on);
        if (!on)
            ::CheckDlgButton(Hwnd(), box.id, BST_CHECKED);
    }
}

// Only the six class bits are set or cleared; any other bit of mask_ keeps its value.
void CExtractFolderDlg::ReadMaskFromBoxes()
{
    for (const SClassBox& box : kClassBoxes) {
        if (::IsDlgButtonChecked(Hwnd(), box.id) == BST_CHECKED)
            mask_ |= box.bit;
        else
            mask_ &= ~box.bit;
    }
}

TStdStr CExtractFolderDlg::StatusText() const
{
    return WindowText(status_);
}

void CExtractFolderDlg::SetStatusText(const TStdStr& text)
{
    // Without a status bar the text is dropped.
    if (status_)
        ::SendMessageA(status_, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void CExtractFolderDlg::Enable(int id, bool enable)
{
    ::EnableWindow(Item(id), enable ? TRUE : FALSE);
}

// TRUE in lParam makes WM_NEXTDLGCTL take wParam as the control's window rather than as a
// direction.
void CExtractFolderDlg::FocusControl(int id)
{
    ::SendMessageA(Hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(id)), TRUE);
}

void CExtractFolderDlg::FocusFolderField()
{
    FocusControl(IDC_FOLDER_COMBO);
    ::SendMessageA(Item(IDC_FOLDER_COMBO), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

// A one-picture image list per button: the button shows the picture beside its text (or
// alone) and the list lives as long as the dialog object.
void CExtractFolderDlg::SetButtonPicture(int id, int picture)
{
    // Each early return leaves the button with its text only.
    if (!pictures_)
        return;
    CIconHandle icon(ImageList_GetIcon(pictures_, picture, ILD_NORMAL));
    if (!icon)
        return;
    CImageListOwner list(ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 0));
    if (!list || ImageList_ReplaceIcon(list.Get(), -1, icon.Get()) < 0)
        return;
    BUTTON_IMAGELIST image = {};
    image.himl = list.Get();
    // The browse button shows its picture alone, centred; other buttons show it to the left of
    // their text.
    image.uAlign = id == IDC_FOLDER_BROWSE ? BUTTON_IMAGELIST_ALIGN_CENTER : BUTTON_IMAGELIST_ALIGN_LEFT;
    ::SendMessageA(Item(id), BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&image));
    buttonPictures_.push_back(std::move(list));
}

void CExtractFolderDlg::AddBrowseTooltip()
{
    // TTS_ALWAYSTIP shows the tip even while the dialog is inactive.
    tooltip_ = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, Hwnd(), nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (!tooltip_)
        return;
    // The tooltip keeps its own copy of the text.
    TStdStr text = Translate("Select a directory...");
    TOOLINFOA tool = {};
    // TTTOOLINFOA_V1_SIZE is the oldest structure size, which every common-controls version
    // accepts.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    // uId holds the browse button's window, and TTF_SUBCLASS lets the tooltip see that button's
    // mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(Item(IDC_FOLDER_BROWSE));
    tool.lpszText = &text[0];
    ::SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

// Suggestions of file-system folders while typing. The system may offer none (or no
// auto-complete object at all); the field works the same without them.
void CExtractFolderDlg::AttachAutoComplete()
{
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    // Auto-complete attaches to the combo box's edit part, hwndItem, not to the combo box.
    if (!::GetComboBoxInfo(Item(IDC_FOLDER_COMBO), &info) || !info.hwndItem)
        return;
    IAutoComplete2* complete = nullptr;
    IUnknown* source = nullptr;
    // When the first object cannot be created the second is never asked for and source stays null.
    // The releases below handle each pointer on its own.
    if (SUCCEEDED(::CoCreateInstance(CLSID_AutoComplete, nullptr, CLSCTX_INPROC_SERVER, IID_IAutoComplete2,
                                     reinterpret_cast<void**>(&complete))) &&
        SUCCEEDED(::CoCreateInstance(CLSID_ACListISF, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                     reinterpret_cast<void**>(&source)))) {
        IACList2* list = nullptr;
        if (SUCCEEDED(source->QueryInterface(IID_IACList2, reinterpret_cast<void**>(&list)))) {
            // Suggests file-system folders only.
            list->SetOptions(ACLO_FILESYSONLY | ACLO_FILESYSDIRS);
            list->Release();
        }
        if (SUCCEEDED(complete->Init(info.hwndItem, source, nullptr, nullptr)))
            complete->SetOptions(ACO_AUTOSUGGEST | ACO_USETAB);
    }
    if (source)
        source->Release();
    if (complete)
        complete->Release();
}

// Every text the dialog shows in the user's language; the folder field is the user's own.
void CExtractFolderDlg::CentreOverOwner()
{
    // Without an owner, or when a window rectangle cannot be read, the dialog stays where it was
    // placed. For example, an owner 800 wide at left 100 and a dialog 400 wide give x = 100 + (800
    // - 400) / 2 = 300.
    HWND owner = ::GetWindow(Hwnd(), GW_OWNER);
    RECT area = {};
    RECT own = {};
    if (!owner || !::GetWindowRect(owner, &area) || !::GetWindowRect(Hwnd(), &own))
        return;
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    ::SetWindowPos(Hwnd(), nullptr, area.left + (area.right - area.left - width) / 2,
                   area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tw
