/*
 * Builds and runs the find bar, a child window holding, from left to right, a one-button toolbar,
 * a name search box and a drop-down of image sizes. Create registers the class, makes the
 * controls, fits the row's height to the drop-down (or to a smaller height the caller gives) and
 * sizes the bar. WM_SIZE then runs Arrange, which lets only the search box stretch. Edits and size
 * picks reach changed_ unless quiet_ is set while the code itself changes the controls. HandlesKey
 * and OwnsEditingKey let the caller route keys, and the toggle's command and tooltip go up to the
 * top-level window.
 */
#include "shell/find/FindBar_win.h"

#include <commctrl.h>

#include <string>

#include "framework/core/FormatText.h"
#include "framework/core/Translation.h"
#include "resources/resource.h"

namespace tw {
namespace {

const char kClassName[] = "TarnwickFindBar";
const int kSearchWidth = 170;
const int kSearchMinWidth = 60;
const int kSizesWidth = 170;
const int kGap = 4;

// Converts from the ANSI code page; the length counts the terminating NUL, so the string holds it
// too, and a failed conversion gives a string of one NUL.
std::wstring Wide(const TStdStr& text)
{
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(length > 0 ? static_cast<std::size_t>(length) : 1, L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], length);
    return wide;
}

}  // namespace

HWND CFindBar::Create(HWND parent, HIMAGELIST images, int picture, int height)
{
    if (!RegisterClass(kClassName, 0, ::LoadCursorA(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
        return nullptr;
    const RECT rect = {0, 0, 400, 22};
    if (!CWindowImpl::Create(kClassName, parent, rect, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDW_FIND_BAR))))
        return nullptr;
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    const auto font = reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT));

    // The 300 is the height of the drop-down's open list, not of the closed field.
    sizes_ = ::CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                               0, 0, kSizesWidth, 300, Hwnd(), reinterpret_cast<HMENU>(IDC_FIND_SIZE), instance, nullptr);
    search_ = ::CreateWindowExA(WS_EX_CLIENTEDGE, WC_EDITA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0,
                                0, kSearchWidth, 20, Hwnd(), reinterpret_cast<HMENU>(IDC_FIND_SEARCH), instance, nullptr);
    buttons_ = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                                 WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | TBSTYLE_TRANSPARENT |
                                     CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN,
                                 0, 0, 24, 22, Hwnd(), reinterpret_cast<HMENU>(IDC_FIND_BUTTONS), instance, nullptr);
    if (!sizes_ || !search_ || !buttons_)
        return nullptr;
    for (HWND control : {sizes_, search_, buttons_})
        ::SendMessageA(control, WM_SETFONT, font, FALSE);
    ::SendMessageA(search_, EM_LIMITTEXT, find::kSearchMax, 0);

    // One row as high as the drop-down. Beside the menu bar it takes the bar's height, so
    // that the row grows no higher: the drop-down's field is made lower to fit.
    RECT box = {};
    ::GetWindowRect(sizes_, &box);
    height_ = box.bottom - box.top;
    const LRESULT field = ::SendMessageA(sizes_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    // Worked case: a 24-pixel drop-down beside a 20-pixel menu bar with an 18-pixel field asks for
    // a 14-pixel field. Below 8 the field is left alone, but the control is still resized and
    // measured again.
    if (height > 0 && height < height_ && field != CB_ERR) {
        const LRESULT lower = field - (height_ - height);
        if (lower >= 8)
            ::SendMessageA(sizes_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), lower);
        ::SetWindowPos(sizes_, nullptr, 0, 0, kSizesWidth, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::GetWindowRect(sizes_, &box);
        height_ = box.bottom - box.top;
    }
    ::SendMessageA(buttons_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageA(buttons_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    ::SendMessageA(buttons_, TB_SETBUTTONSIZE, 0, MAKELPARAM(height_, height_));
    // The single button is a check button carrying the frame's command; its picture comes from the
    // caller's image list, and it is square at the row height.
    TBBUTTON toggle = {};
    toggle.iBitmap = picture;
    toggle.idCommand = ID_VIEW_DISTINCT_ICONS;
    toggle.fsState = TBSTATE_ENABLED;
    toggle.fsStyle = BTNS_CHECK;
    ::SendMessageA(buttons_, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&toggle));
    FillSizes();
    RefreshTexts();
    const SIZE ideal = IdealSize();
    ::SetWindowPos(Hwnd(), nullptr, 0, 0, ideal.cx, ideal.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    Arrange(ideal.cx, ideal.cy);
    return Hwnd();
}

SIZE CFindBar::IdealSize() const
{
    // The row is button, gap, search box, gap, size list: with a 22-pixel row that is
    // 22+4+170+4+170 = 370 wide.
    return SIZE{height_ + kGap + kSearchWidth + kGap + kSizesWidth, height_};
}

int CFindBar::MinWidth() const
{
    return height_ + kGap + kSearchMinWidth + kGap + kSizesWidth;
}

void CFindBar::Arrange(int width, int height)
{
    if (!search_)
        return;
    // The row is centred vertically when the bar is taller than its controls: a 30-pixel bar with
    // a 22-pixel row gives a top of 4.
    const int top = height > height_ ? (height - height_) / 2 : 0;
    // Only the search box takes up width changes, down to kSearchMinWidth; below MinWidth the size
    // list runs past the right edge.
    int search = width - height_ - kSizesWidth - 2 * kGap;
    if (search < kSearchMinWidth)
        search = kSearchMinWidth;
    ::SetWindowPos(buttons_, nullptr, 0, top, height_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(search_, nullptr, height_ + kGap, top, search, height_, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(sizes_, nullptr, height_ + kGap + search + kGap, top, kSizesWidth, 300, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFindBar::FillSizes()
{
    // The current pick is kept across the refill, so retranslating keeps the user's choice; quiet_
    // keeps the refill from reaching changed_.
    const LRESULT chosen = ::SendMessageA(sizes_, CB_GETCURSEL, 0, 0);
    quiet_ = true;
    ::SendMessageA(sizes_, CB_RESETCONTENT, 0, 0);
    // Items are added in kSizeChoices order, so an item's index is its position in that array,
    // which Choice relies on.
    for (std::int32_t size : find::kSizeChoices) {
        const TStdStr text = size == 0 ? Translate("Any size")
                                       : FormatText(Translate("Has a %1%-pixel image"), static_cast<int>(size));
        ::SendMessageA(sizes_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    ::SendMessageA(sizes_, CB_SETCURSEL, chosen >= 0 ? chosen : 0, 0);
    quiet_ = false;
}

void CFindBar::RefreshTexts()
{
    if (!search_)
        return;
    // The cue is a wide text whatever the window.
    const std::wstring cue = Wide(Translate("Search by name"));
    ::SendMessageW(search_, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(cue.c_str()));
    // Refilling the list picks up new translations of its item texts while keeping the selection.
    FillSizes();
}

void CFindBar::SetChoice(const SFindChoice& choice)
{
    if (!search_)
        return;
    // quiet_ keeps this change made by the code from being reported through changed_ as if the
    // user had made it.
    quiet_ = true;
    ::SetWindowTextA(search_, SoundSearchText(choice.search).c_str());
    ::SendMessageA(sizes_, CB_SETCURSEL, SizeChoiceIndex(choice.size), 0);
    quiet_ = false;
}

SFindChoice CFindBar::Choice() const
{
    SFindChoice choice;
    if (!search_)
        return choice;
    char text[find::kSearchMax + 1] = {};
    ::GetWindowTextA(search_, text, sizeof(text));
    choice.search = SoundSearchText(text);
    const LRESULT chosen = ::SendMessageA(sizes_, CB_GETCURSEL, 0, 0);
    // Index 0, a CB_ERR result or an out-of-range pick leaves size at the SFindChoice default.
    if (chosen > 0 && static_cast<std::size_t>(chosen) < find::kSizeChoices.size())
        choice.size = find::kSizeChoices[static_cast<std::size_t>(chosen)];
    return choice;
}

void CFindBar::FocusSearch()
{
    if (!search_)
        return;
    ::SetFocus(search_);
    ::SendMessageA(search_, EM_SETSEL, 0, -1);
}

bool CFindBar::HandlesKey(const MSG& msg)
{
    if (!search_ || msg.message != WM_KEYDOWN || (msg.hwnd != search_ && msg.hwnd != sizes_))
        return false;
    const bool back = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (msg.hwnd == sizes_) {
        // Tab and Shift+Tab go between the two; Esc on the closed list goes back to the icons.
        const bool dropped = ::SendMessageA(sizes_, CB_GETDROPPEDSTATE, 0, 0) != 0;
        if (msg.wParam == VK_TAB) {
            if (back)
                FocusSearch();
            else if (leave_)
                leave_();
            return true;
        }
        // While the list is open, Esc is left to the combo box so that it only closes the list.
        if (msg.wParam == VK_ESCAPE && !dropped) {
            if (leave_)
                leave_();
            return true;
        }
        return false;
    }
    switch (msg.wParam) {
    case VK_ESCAPE:
        // The first Esc empties the box (and shows every icon again), the next one leaves it.
        if (::GetWindowTextLengthA(search_) > 0)
            ::SetWindowTextA(search_, "");
        else if (leave_)
            leave_();
        return true;
    case VK_RETURN:
        if (leave_)
            leave_();
        return true;
    case VK_TAB:
        // Shift+Tab from the box leaves the bar and Tab moves to the size list; the key is
        // consumed even when no leave_ callback is set.
        if (back && leave_)
            leave_();
        else if (!back)
            ::SetFocus(sizes_);
        return true;
    default:
        return false;
    }
}

bool CFindBar::OwnsEditingKey(const MSG& msg) const
{
    if (!search_ || msg.hwnd != search_ || (msg.message != WM_KEYDOWN && msg.message != WM_CHAR))
        return false;
    // Only Ctrl without Alt counts, so AltGr combinations, which set both, are not taken.
    if (!(::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000))
        return false;
    // Ctrl+E, Ctrl+O and Ctrl+F keep their commands; the editing keys are the box's.
    switch (msg.wParam) {
    case 'C':
    case 'V':
    case 'X':
    case 'Z':
    case 'A':
    case VK_INSERT:
        return true;
    default:
        return false;
    }
}

bool CFindBar::OnMessage(CMessage& m)
{
    switch (m.msg) {
    case WM_SIZE:
        Arrange(LOWORD(m.lParam), HIWORD(m.lParam));
        return false;
    case WM_COMMAND: {
        const UINT id = LOWORD(m.wParam);
        const UINT code = HIWORD(m.wParam);
        // Anything from the toolbar is sent to the root window as ID_VIEW_DISTINCT_ICONS with a
        // zero lParam, so it arrives like a menu command.
        if (reinterpret_cast<HWND>(m.lParam) == buttons_ || id == ID_VIEW_DISTINCT_ICONS) {
            // The toggle is the frame's command; the frame sets the button's state.
            ::SendMessageA(::GetAncestor(Hwnd(), GA_ROOT), WM_COMMAND, ID_VIEW_DISTINCT_ICONS, 0);
            m.result = 0;
            return true;
        }
        // Edits and size changes both report through changed_; other notifications from the two
        // controls fall through unhandled.
        if ((id == IDC_FIND_SEARCH && code == EN_CHANGE) || (id == IDC_FIND_SIZE && code == CBN_SELCHANGE)) {
            if (!quiet_ && changed_)
                changed_();
            m.result = 0;
            return true;
        }
        return false;
    }
    case WM_NOTIFY: {
        // The toggle's tooltip comes from the frame, as every command's does.
        const UINT code = reinterpret_cast<const NMHDR*>(m.lParam)->code;
        if (code != TTN_GETDISPINFOA && code != TTN_GETDISPINFOW)
            return false;
        // The tooltip request is forwarded unchanged and its result returned, so the root window
        // fills in the text for the toggle's command id.
        m.result = ::SendMessageA(::GetAncestor(Hwnd(), GA_ROOT), WM_NOTIFY, m.wParam, m.lParam);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace tw
