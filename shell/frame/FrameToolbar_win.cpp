/*
 * Drives the Win32 toolbar control from the portable table. MakeButton builds each button from a
 * slot, style_ and labels_, and Order reads the current slots back from the control by command
 * identifier, so the control itself holds the order. ApplyStyle swaps the image lists and updates
 * the buttons' styles in place. ProcessNotify answers the customise dialog from AvailableButtons,
 * creates the options panel when the dialog starts and destroys it when editing ends; the panel's
 * choices come back through ApplyStyle. Every change to the buttons or style ends with the
 * size-changed callback.
 */
#include "shell/frame/FrameToolbar.h"

#include "framework/win/StringResources.h"
#include "resources/resource.h"
#include "shell/frame/FrameToolbarOptions.h"
#include "shell/settings/SettingsStore.h"

namespace tw {
namespace {

// NMTBCUSTOMIZEDLG, which the headers of this tool chain lack.
struct CustomizeDialogNotify {
    // Only dialog is read, so the first three fields must match the control's notification layout.
    NMHDR header;
    HWND dialog;
    UINT item;
};

// Image edge lengths in pixels for the large and small picture sets.
const int kLargeSize = 24;
const int kSmallSize = 16;

// The buttons the customise dialog offers: every table entry that is not a separator.
std::vector<int> AvailableButtons()
{
    // The dialog's iItem indexes this list: 10 entries, the 14 table rows minus the 4 separators,
    // and it includes the tools drop-down.
    std::vector<int> slots;
    for (std::size_t i = 0; i < frame::kStandardButtons.size(); ++i) {
        if (frame::kStandardButtons[i].command != 0)
            slots.push_back(static_cast<int>(i));
    }
    return slots;
}

}  // namespace

CFrameToolbar::CFrameToolbar() = default;
CFrameToolbar::~CFrameToolbar() = default;

HWND CFrameToolbar::Create(HWND frame)
{
    // CCS_ADJUSTABLE enables the customise dialog; CCS_NORESIZE and CCS_NOPARENTALIGN leave sizing
    // to the frame, which resizes its band when notified.
    hwnd_ = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | TBSTYLE_FLAT |
                                  TBSTYLE_TOOLTIPS | TBSTYLE_TRANSPARENT | CCS_NODIVIDER | CCS_NORESIZE |
                                  CCS_NOPARENTALIGN | CCS_ADJUSTABLE,
                              0, 0, 100, 30, frame, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDW_TOOLBAR)),
                              ::GetModuleHandleA(nullptr), nullptr);
    // On failure hwnd_ stays null, and every method that checks it does nothing.
    if (!hwnd_)
        return nullptr;
    ::SendMessageA(hwnd_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // Labels must exist before SetOrder, because MakeButton indexes labels_ by slot; the style is
    // applied after, so the new buttons get its label flags.
    LoadLabels();
    SetOrder(frame::DefaultButtonOrder());
    ApplyStyle(frame::DecodeToolbarStyle(frame::kDefaultToolbarStyle));
    return hwnd_;
}

void CFrameToolbar::LoadLabels()
{
    labels_.clear();
    // One label per table row, at the slot's index; separators get an empty string.
    for (const frame::ToolbarButtonEntry& entry : frame::kStandardButtons)
        labels_.push_back(entry.command ? CommandTooltip(entry.command) : TStdStr());
}

void CFrameToolbar::ReloadLabels()
{
    LoadLabels();
    // The toolbar keeps copies of the texts: the buttons are made again.
    SetOrder(Order());
}

void CFrameToolbar::LoadSettings()
{
    SettingsStore* store = SettingsStore::Instance();
    if (!store)
        return;
    std::vector<std::uint8_t> order;
    // A saved order is applied only when the value exists; the style always is, falling back to
    // kDefaultToolbarStyle.
    if (store->GetBinary(settings::kSettings, settings::kToolBar, order))
        SetOrder(frame::DecodeButtonOrder(order));
    ApplyStyle(frame::DecodeToolbarStyle(
        store->GetInt(settings::kSettings, settings::kMainToolBarStyle, frame::kDefaultToolbarStyle)));
}

void CFrameToolbar::SaveSettings() const
{
    SettingsStore* store = SettingsStore::Instance();
    // Without the control nothing is saved, not even the style.
    if (!store || !hwnd_)
        return;
    store->SetInt(settings::kSettings, settings::kMainToolBarStyle, frame::EncodeToolbarStyle(style_));
    // The order is read from the control, so changes made in the customise dialog are saved.
    store->SetBinary(settings::kSettings, settings::kToolBar, frame::EncodeButtonOrder(Order()));
}

TBBUTTON CFrameToolbar::MakeButton(int slot) const
{
    TBBUTTON button = {};
    // Negative, too large or separator slots all become a plain separator button.
    if (slot < 0 || slot >= static_cast<int>(frame::kStandardButtons.size()) ||
        frame::kStandardButtons[static_cast<std::size_t>(slot)].command == 0) {
        button.fsStyle = BTNS_SEP;
        return button;
    }
    const frame::ToolbarButtonEntry& entry = frame::kStandardButtons[static_cast<std::size_t>(slot)];
    button.iBitmap = entry.image;
    button.idCommand = static_cast<int>(entry.command);
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE;
    if (entry.wholeDropDown)
        button.fsStyle |= BTNS_WHOLEDROPDOWN;
    // In selective mode, only rows with selectiveLabel show text, for example Extract file but not
    // Export.
    if (style_.text == frame::TextOption::kSelective && entry.selectiveLabel)
        button.fsStyle |= BTNS_SHOWTEXT;
    // Points into labels_, which stays valid until LoadLabels runs again.
    button.iString = reinterpret_cast<INT_PTR>(labels_[static_cast<std::size_t>(slot)].c_str());
    return button;
}

void CFrameToolbar::SetOrder(const std::vector<int>& slots)
{
    if (!hwnd_)
        return;
    ::SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
    // Deletes index 0 until the control reports no buttons.
    while (::SendMessageA(hwnd_, TB_BUTTONCOUNT, 0, 0) > 0)
        ::SendMessageA(hwnd_, TB_DELETEBUTTON, 0, 0);
    for (int slot : slots) {
        TBBUTTON button = MakeButton(slot);
        ::SendMessageA(hwnd_, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
    }
    ::SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
    ::SendMessageA(hwnd_, TB_AUTOSIZE, 0, 0);
    ::InvalidateRect(hwnd_, nullptr, TRUE);
    // Called after TB_AUTOSIZE, so the handler sees the new size.
    NotifySizeChanged();
}

std::vector<int> CFrameToolbar::Order() const
{
    std::vector<int> slots;
    int count = hwnd_ ? static_cast<int>(::SendMessageA(hwnd_, TB_BUTTONCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        if (!::SendMessageA(hwnd_, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)))
            continue;
        if (button.fsStyle & BTNS_SEP) {
            slots.push_back(frame::kSeparatorSlot);
            continue;
        }
        // Buttons whose command is not in the table are left out of the result.
        int slot = frame::FindButton(static_cast<std::uint32_t>(button.idCommand));
        if (slot >= 0)
            slots.push_back(slot);
    }
    return slots;
}

void CFrameToolbar::ApplyStyle(const frame::ToolbarStyle& style)
{
    style_ = style;
    if (!hwnd_)
        return;
    // Only the large set has a hot list; for small icons the hot list is cleared to null.
    bool large = style.icons == frame::IconOption::kLarge;
    int size = large ? kLargeSize : kSmallSize;
    normal_.Reset(LoadMaskedImageList(large ? IDB_TOOLBAR_LARGE : IDB_TOOLBAR_SMALL, size));
    hot_.Reset(large ? LoadMaskedImageList(IDB_TOOLBAR_LARGE_HOT, size) : nullptr);
    disabled_.Reset(LoadMaskedImageList(large ? IDB_TOOLBAR_LARGE_DISABLED : IDB_TOOLBAR_SMALL_DISABLED, size));
    ::SendMessageA(hwnd_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(normal_.Get()));
    ::SendMessageA(hwnd_, TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(hot_.Get()));
    ::SendMessageA(hwnd_, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(disabled_.Get()));

    bool selective = style.text == frame::TextOption::kSelective;
    LONG_PTR windowStyle = ::GetWindowLongPtrA(hwnd_, GWL_STYLE);
    // TBSTYLE_LIST puts text beside the image, which selective mode needs.
    windowStyle = selective ? (windowStyle | TBSTYLE_LIST) : (windowStyle & ~static_cast<LONG_PTR>(TBSTYLE_LIST));
    ::SetWindowLongPtrA(hwnd_, GWL_STYLE, windowStyle);
    ::SendMessageA(hwnd_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS | (selective ? TBSTYLE_EX_MIXEDBUTTONS : 0));
    // No text gives 0 rows, labels give 2, selective gives 1.
    int rows = style.text == frame::TextOption::kNone ? 0 : (style.text == frame::TextOption::kLabels ? 2 : 1);
    ::SendMessageA(hwnd_, TB_SETMAXTEXTROWS, rows, 0);
    // The buttons carry the label flags of the text option. They are changed in place, as
    // the customise dialog may be open and keeps its own list of the buttons.
    for (int slot : Order()) {
        if (slot < 0)
            continue;
        TBBUTTON wanted = MakeButton(slot);
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_STYLE;
        // Only the style is replaced; image, text and state stay as the control has them.
        info.fsStyle = wanted.fsStyle;
        ::SendMessageA(hwnd_, TB_SETBUTTONINFOA, wanted.idCommand, reinterpret_cast<LPARAM>(&info));
    }
    ::SendMessageA(hwnd_, TB_AUTOSIZE, 0, 0);
    ::InvalidateRect(hwnd_, nullptr, TRUE);
    NotifySizeChanged();
}

SIZE CFrameToolbar::IdealSize() const
{
    SIZE size = {0, 0};
    if (hwnd_)
        ::SendMessageA(hwnd_, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
    // When the maximum size reports no height, for example with no buttons, the button height from
    // the high word is used.
    if (size.cy == 0 && hwnd_)
        size.cy = HIWORD(::SendMessageA(hwnd_, TB_GETBUTTONSIZE, 0, 0));
    return size;
}

void CFrameToolbar::NotifySizeChanged()
{
    if (sizeChanged_)
        sizeChanged_();
}

void CFrameToolbar::Customize()
{
    if (hwnd_)
        ::SendMessageA(hwnd_, TB_CUSTOMIZE, 0, 0);
}

HWND CFrameToolbar::OptionsPanel() const
{
    return panel_ ? panel_->Hwnd() : nullptr;
}

bool CFrameToolbar::OnGetButtonInfo(NMTOOLBARA& info, bool wide)
{
    std::vector<int> available = AvailableButtons();
    // Returning false for an index past the list ends the dialog's enumeration of the available
    // buttons.
    if (info.iItem < 0 || info.iItem >= static_cast<int>(available.size()))
        return false;
    int slot = available[static_cast<std::size_t>(info.iItem)];
    info.tbButton = MakeButton(slot);
    const TStdStr& label = labels_[static_cast<std::size_t>(slot)];
    // The wide branch converts the ANSI label and writes an empty string if conversion fails. Both
    // branches end the buffer with a terminator, so a long label is cut short.
    if (info.pszText && info.cchText > 0) {
        if (wide) {
            auto* text = reinterpret_cast<wchar_t*>(info.pszText);
            int n = ::MultiByteToWideChar(CP_ACP, 0, label.c_str(), -1, text, info.cchText);
            if (n == 0)
                text[0] = L'\0';
            text[info.cchText - 1] = L'\0';
        } else {
            ::lstrcpynA(info.pszText, label.c_str(), info.cchText);
        }
    }
    return true;
}

bool CFrameToolbar::ProcessNotify(const NMHDR& header, LRESULT& result)
{
    // Notifications from other controls are left to the frame.
    if (header.hwndFrom != hwnd_)
        return false;
    switch (header.code) {
    case TBN_QUERYINSERT:
    case TBN_QUERYDELETE:
        // Every insert and delete is allowed.
        result = TRUE;
        return true;
    case TBN_GETBUTTONINFOA:
    case TBN_GETBUTTONINFOW:
        // The ANSI structure is used for both codes; the wide flag tells OnGetButtonInfo whether
        // pszText is really a wide buffer.
        result = OnGetButtonInfo(*reinterpret_cast<NMTOOLBARA*>(const_cast<NMHDR*>(&header)),
                                 header.code == TBN_GETBUTTONINFOW)
                     ? TRUE
                     : FALSE;
        return true;
    case TBN_RESET:
        // The dialog's Reset puts back the default order.
        SetOrder(frame::DefaultButtonOrder());
        result = 0;
        return true;
    case TBN_INITCUSTOMIZE:
        OnInitCustomize(reinterpret_cast<const CustomizeDialogNotify*>(&header)->dialog);
        // Hides the dialog's Help button.
        result = TBNRF_HIDEHELP;
        return true;
    case TBN_TOOLBARCHANGE:
        NotifySizeChanged();
        result = 0;
        return true;
    case TBN_ENDADJUST:
        // The panel exists only while the dialog is open; OptionsPanel returns null after this.
        panel_.reset();
        NotifySizeChanged();
        result = 0;
        return true;
    default:
        return false;
    }
}

void CFrameToolbar::OnInitCustomize(HWND dialog)
{
    // The callback captures this, which holds because panel_ is owned by the toolbar.
    panel_ = std::make_unique<CToolbarOptionsPanel>(style_, [this](const frame::ToolbarStyle& style) {
        ApplyStyle(style);
    });
    // If creation fails, panel_ is still set but the dialog keeps its size.
    HWND panel = panel_->CreateModeless(dialog);
    if (!panel)
        return;
    RECT client = {};
    ::GetClientRect(dialog, &client);
    RECT panelRect = {};
    ::GetWindowRect(panel, &panelRect);
    // The dialog grows by the panel's height, and the panel sits at the old client bottom across
    // the full client width. With a 300-high client and an 80-high panel, the dialog becomes 80
    // taller and the panel is placed at y = 300.
    int panelHeight = panelRect.bottom - panelRect.top;
    RECT dialogRect = {};
    ::GetWindowRect(dialog, &dialogRect);
    ::SetWindowPos(dialog, nullptr, 0, 0, dialogRect.right - dialogRect.left,
                   dialogRect.bottom - dialogRect.top + panelHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(panel, HWND_BOTTOM, 0, client.bottom, client.right, panelHeight, SWP_NOACTIVATE);
    ::ShowWindow(panel, SW_SHOWNA);
}

}  // namespace tw
