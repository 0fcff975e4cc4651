/*
 * Shows the top-level popups of the attached menu as text-only toolbar buttons and runs each popup
 * with TrackPopupMenuEx. While a popup is open, a WH_MSGFILTER hook watches the modal menu loop;
 * the hook finds the bar through t_tracking. When the mouse moves to another button, or Left or
 * Right is pressed, the hook stores the target in next_ and cancels the menu, and OpenPopup's loop
 * opens that popup next. Clicks call OpenPopup directly. The keyboard paths (PreTranslateMessage
 * and SC_KEYMENU) post WM_APP with the popup index. DecoratePopup, OnMeasureItem and OnDrawItem
 * add the owner-drawn picture column.
 */
#include "framework/win/CommandBar.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cctype>
#include <vector>

#include "framework/win/Firewall.h"
#include "framework/win/ImageRegistry.h"

namespace tw {
namespace {

const UINT_PTR kSubclassId = 0x7C0B;   // the command bar's subclass of its toolbar
const int kFirstButtonId = 0xFE00;     // button identifiers, never seen as commands
const int kPictureSize = 16;
// Lets the static MenuHookProc reach the bar whose popup is open; it is set only while
// TrackPopupMenuEx runs.
thread_local CCommandBar* t_tracking = nullptr;

}  // namespace

CCommandBar::CCommandBar() : CSubclassedControl("menu bar", kSubclassId) {}

HWND CCommandBar::Create(HWND frame)
{
    frame_ = frame;
    // CCS_NORESIZE and CCS_NOPARENTALIGN keep the toolbar from sizing and placing itself, so its
    // position is set from outside; 100 by 22 is only a starting size.
    HWND hwnd = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_LIST |
                                  TBSTYLE_TRANSPARENT | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN,
                              0, 0, 100, 22, frame, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    // A failed attach returns null before any setup. A bitmap size of 0 by 0 leaves the buttons
    // text only.
    if (!Attach(hwnd))
        return nullptr;
    ::SendMessageA(hwnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageA(hwnd, TB_SETBITMAPSIZE, 0, MAKELONG(0, 0));
    ::SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return hwnd;
}

void CCommandBar::AttachMenu(CMenuHandle menu)
{
    menu_ = std::move(menu);
    UpdateButtons();
}

int CCommandBar::PopupCount() const
{
    return menu_ ? ::GetMenuItemCount(menu_.Get()) : 0;
}

void CCommandBar::UpdateButtons()
{
    if (!Hwnd())
        return;
    // Deletes button 0 until none remain, so the rebuild starts from an empty toolbar.
    while (::SendMessageA(Hwnd(), TB_BUTTONCOUNT, 0, 0) > 0)
        ::SendMessageA(Hwnd(), TB_DELETEBUTTON, 0, 0);
    int count = PopupCount();
    for (int i = 0; i < count; ++i) {
        char text[128] = {};
        ::GetMenuStringA(menu_.Get(), i, text, sizeof(text), MF_BYPOSITION);
        TBBUTTON button = {};
        button.iBitmap = I_IMAGENONE;
        // Button i carries kFirstButtonId + i, so popup 2 is 0xFE02; OpenPopup presses buttons by
        // this id. Inserting at i keeps toolbar indexes equal to popup positions.
        button.idCommand = kFirstButtonId + i;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
        button.iString = ::SendMessageA(Hwnd(), TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(text));
        ::SendMessageA(Hwnd(), TB_INSERTBUTTONA, i, reinterpret_cast<LPARAM>(&button));
    }
    ::SendMessageA(Hwnd(), TB_AUTOSIZE, 0, 0);
}

SIZE CCommandBar::IdealSize() const
{
    SIZE size = {0, 0};
    int count = static_cast<int>(::SendMessageA(Hwnd(), TB_BUTTONCOUNT, 0, 0));
    RECT rect = {};
    // The last button's right edge gives the width; with no buttons the width stays 0.
    if (count > 0 && ::SendMessageA(Hwnd(), TB_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&rect)))
        size.cx = rect.right;
    DWORD buttonSize = static_cast<DWORD>(::SendMessageA(Hwnd(), TB_GETBUTTONSIZE, 0, 0));
    // TB_GETBUTTONSIZE packs width and height into one value; the height is the high word.
    size.cy = HIWORD(buttonSize);
    return size;
}

int CCommandBar::FindMnemonic(char c) const
{
    int count = PopupCount();
    for (int i = 0; i < count; ++i) {
        char text[128] = {};
        ::GetMenuStringA(menu_.Get(), i, text, sizeof(text), MF_BYPOSITION);
        // Only the first single '&' followed by a character counts. For "Save &As" and 'a', the A
        // matches case-insensitively and i is returned; any other letter ends this text's scan at
        // the break.
        for (const char* p = text; *p; ++p) {
            if (*p == '&' && p[1] != '&' && p[1] != '\0') {
                if (std::toupper(static_cast<unsigned char>(p[1])) == std::toupper(static_cast<unsigned char>(c)))
                    return i;
                break;
            }
            // "&&" shows a literal ampersand, so both characters are skipped: "R&&D" has no
            // mnemonic.
            if (*p == '&')
                ++p;
        }
    }
    return -1;
}

void CCommandBar::OpenPopup(int index, bool selectFirst)
{
    // A call while a popup is tracked, or with an index outside the menu, does nothing.
    if (tracking_ || index < 0 || index >= PopupCount())
        return;
    next_ = index;
    bool keyboard = selectFirst;
    // Each pass runs one modal TrackPopupMenuEx. When the menu hook cancels the menu it sets next_
    // and the loop continues; a menu closed any other way leaves next_ at -1 and ends the loop.
    while (next_ >= 0) {
        current_ = next_;
        next_ = -1;
        HMENU popup = ::GetSubMenu(menu_.Get(), current_);
        RECT rect = {};
        ::SendMessageA(Hwnd(), TB_GETITEMRECT, current_, reinterpret_cast<LPARAM>(&rect));
        ::MapWindowPoints(Hwnd(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
        ::SendMessageA(Hwnd(), TB_SETHOTITEM, current_, 0);
        ::SendMessageA(Hwnd(), TB_PRESSBUTTON, kFirstButtonId + current_, MAKELPARAM(TRUE, 0));
        ::UpdateWindow(Hwnd());
        // The posted Down arrow is handled once the menu loop runs, and it highlights the popup's
        // first item.
        if (keyboard)
            ::PostMessageA(frame_, WM_KEYDOWN, VK_DOWN, 0);
        TPMPARAMS params = {};
        params.cbSize = sizeof(params);
        params.rcExclude = rect;
        tracking_ = true;
        // depth_ counts the popups opened while this popup is tracked, so the top popup is depth 1
        // and a submenu of it is depth 2.
        depth_ = 0;
        // t_tracking is set before the hook is installed, so the hook finds this bar from its
        // first message.
        t_tracking = this;
        hook_ = ::SetWindowsHookExA(WH_MSGFILTER, MenuHookProc, nullptr, ::GetCurrentThreadId());
        ::TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL | TPM_LEFTBUTTON, rect.left,
                           rect.bottom, frame_, &params);
        // The hook is removed and the button released after every pass, whether the menu ended
        // with a command, with Escape or through the hook's cancel.
        if (hook_)
            ::UnhookWindowsHookEx(hook_);
        hook_ = nullptr;
        t_tracking = nullptr;
        tracking_ = false;
        ::SendMessageA(Hwnd(), TB_PRESSBUTTON, kFirstButtonId + current_, MAKELPARAM(FALSE, 0));
        // A popup reached with the arrow keys opens with its first item highlighted.
        keyboard = next_ >= 0 && keyboard;
    }
    // Once the last popup closes, no button stays hot.
    current_ = -1;
    ::SendMessageA(Hwnd(), TB_SETHOTITEM, static_cast<WPARAM>(-1), 0);
}

bool CCommandBar::PreTranslateMessage(const MSG& msg)
{
    // While a popup is tracked the menu loop handles keys itself, and a bar without popups has
    // nothing to open.
    if (!Hwnd() || tracking_ || PopupCount() == 0)
        return false;
    switch (msg.message) {
    case WM_SYSKEYDOWN:
        if (msg.wParam == VK_MENU) {
            // Bit 30 is set on auto-repeat, so holding Alt down clears altAlone_ and releasing it
            // opens nothing.
            altAlone_ = !(msg.lParam & (1 << 30));  // not a repeat
            return false;
        }
        altAlone_ = false;
        // F10 opens the first popup through WM_APP with index 0; Shift+F10 is passed on.
        if (msg.wParam == VK_F10 && !(::GetKeyState(VK_SHIFT) & 0x8000)) {
            ::PostMessageA(Hwnd(), WM_APP, 0, 0);
            return true;
        }
        return false;
    case WM_SYSKEYUP:
        // An Alt release with no other key, click or system character since its first press opens
        // the first popup.
        if (msg.wParam == VK_MENU && altAlone_) {
            altAlone_ = false;
            ::PostMessageA(Hwnd(), WM_APP, 0, 0);
            return true;
        }
        return false;
    case WM_SYSCHAR: {
        altAlone_ = false;
        // Alt with a popup's mnemonic opens that popup; other letters go on to the system.
        int index = FindMnemonic(static_cast<char>(msg.wParam));
        if (index < 0)
            return false;
        ::PostMessageA(Hwnd(), WM_APP, index, 0);
        return true;
    }
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        altAlone_ = false;
        return false;
    default:
        return false;
    }
}

LRESULT CALLBACK CCommandBar::MenuHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    CCommandBar* self = t_tracking;
    // MSGF_MENU marks the messages of a menu's modal loop; returning 1 keeps the menu from
    // processing that message.
    if (code == MSGF_MENU && self) {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (Guarded("menu bar hook", false, [&] { return self->OnMenuHook(*msg); }))
            return 1;
    }
    // Other codes, and messages OnMenuHook does not take, go on down the hook chain.
    return ::CallNextHookEx(self ? self->hook_ : nullptr, code, wParam, lParam);
}

bool CCommandBar::OnMenuHook(const MSG& msg)
{
    int count = PopupCount();
    if (msg.message == WM_MOUSEMOVE) {
        // The message's own point is in screen coordinates whoever holds the capture.
        POINT pt = msg.pt;
        ::ScreenToClient(Hwnd(), &pt);
        int hit = static_cast<int>(::SendMessageA(Hwnd(), TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)));
        // Moving onto another popup's button switches popups: WM_CANCELMODE ends the current
        // TrackPopupMenuEx, and OpenPopup reopens at next_. Points off the buttons give a negative
        // hit and are ignored.
        if (hit >= 0 && hit < count && hit != current_) {
            next_ = hit;
            ::SendMessageA(frame_, WM_CANCELMODE, 0, 0);
            return true;
        }
    } else if (msg.message == WM_KEYDOWN && count > 0) {
        // Left and Right move between popups only in the top popup (depth_ at most 1); in a
        // submenu, Left closes the submenu as usual. With 5 popups and current_ 0, Left gives (0 +
        // 4) % 5 = 4.
        if (msg.wParam == VK_LEFT && depth_ <= 1) {
            next_ = (current_ + count - 1) % count;
            ::SendMessageA(frame_, WM_CANCELMODE, 0, 0);
            return true;
        }
        // Right on an item that has a submenu is left to the menu, so the submenu opens.
        if (msg.wParam == VK_RIGHT && depth_ <= 1 && !selectionHasPopup_) {
            next_ = (current_ + 1) % count;
            ::SendMessageA(frame_, WM_CANCELMODE, 0, 0);
            return true;
        }
    } else if (msg.message == WM_LBUTTONDOWN) {
        POINT pt = msg.pt;
        ::ScreenToClient(Hwnd(), &pt);
        int hit = static_cast<int>(::SendMessageA(Hwnd(), TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)));
        if (hit == current_) {  // a second click on the open popup's button closes it
            ::SendMessageA(frame_, WM_CANCELMODE, 0, 0);
            return true;
        }
    }
    return false;
}

void CCommandBar::DecoratePopup(HMENU popup)
{
    // Pictures get a column of their own, left of the texts: sharing the narrower column of
    // the check marks would lay them over the first letters. Where one item has a picture,
    // the others get an empty one of the same size: the system sizes each item by its own
    // picture but starts every text after the widest, and would cut the texts of the items
    // without one.
    const CImageRegistry& registry = CImageRegistry::Instance();
    const int count = ::GetMenuItemCount(popup);
    std::vector<MENUITEMINFOA> items;
    bool anyPicture = false;
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        // Separators and items that cannot be read get cbSize 0, which the second pass skips. The
        // first pass also learns whether any item has a picture.
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_BITMAP;
        // A popup item's identifier is its submenu's handle; an owner may give it a picture
        // under that number.
        if (!::GetMenuItemInfoA(popup, i, TRUE, &info) || (info.fType & MFT_SEPARATOR))
            info.cbSize = 0;
        else
            anyPicture = anyPicture || registry.ImageForCommand(info.wID) != kNoPicture;
        items.push_back(info);
    }
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA& info = items[static_cast<std::size_t>(i)];
        // Separators, and items that show a bitmap of their own, stay as they are.
        if (info.cbSize == 0 || (info.hbmpItem && info.hbmpItem != HBMMENU_CALLBACK))
            continue;
        // HBMMENU_CALLBACK makes the system ask the owner for each item's picture through
        // WM_MEASUREITEM and WM_DRAWITEM. When no item has a picture, callbacks set earlier are
        // removed.
        HBITMAP wanted = anyPicture ? HBMMENU_CALLBACK : nullptr;
        if (info.hbmpItem == wanted)
            continue;
        // Only the bitmap is written; the item's text, id and submenu stay as they were read.
        info.fMask = MIIM_BITMAP;
        info.hbmpItem = wanted;
        ::SetMenuItemInfoA(popup, i, TRUE, &info);
    }
}

bool CCommandBar::OnMeasureItem(MEASUREITEMSTRUCT& item)
{
    // Every menu item drawn here has a picture or the empty place of one (DecoratePopup).
    if (item.CtlType != ODT_MENU)
        return false;
    // A little air between the picture and the text.
    item.itemWidth = kPictureSize + 4;
    // Each picture place is 20 by 18 pixels (16 + 4 and 16 + 2), and OnDrawItem centres the
    // picture in it.
    item.itemHeight = kPictureSize + 2;
    return true;
}

bool CCommandBar::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    if (item.CtlType != ODT_MENU)
        return false;
    PictureId picture = CImageRegistry::Instance().ImageForCommand(item.itemID);
    if (picture == kNoPicture)
        return true;  // the empty place of a picture
    // For example, an item 20 pixels wide whose left edge is at 0 puts the 16-pixel picture at x =
    // 2.
    int x = item.rcItem.left + (item.rcItem.right - item.rcItem.left - kPictureSize) / 2;
    int y = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - kPictureSize) / 2;
    // The last argument is true for grayed or disabled items.
    CImageRegistry::Instance().Draw(picture, item.hDC, x, y, (item.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0);
    return true;
}

bool CCommandBar::ProcessFrameMessage(CMessage& m)
{
    switch (m.msg) {
    case WM_INITMENUPOPUP:
        // Only popups opened during this bar's own tracking count toward depth_, which the menu
        // hook reads.
        if (tracking_)
            ++depth_;
        // Every popup reported to the frame is decorated, whether this bar tracks it or not.
        DecoratePopup(reinterpret_cast<HMENU>(m.wParam));
        return false;  // the frame still updates the command states
    case WM_UNINITMENUPOPUP:
        if (tracking_ && depth_ > 0)
            --depth_;
        return false;
    case WM_MENUSELECT:
        // Records whether the highlighted item opens a submenu, for the Right arrow in OnMenuHook.
        // A high word of 0xFFFF is not taken as item flags.
        selectionHasPopup_ = (HIWORD(m.wParam) & MF_POPUP) != 0 && HIWORD(m.wParam) != 0xFFFF;
        return false;
    case WM_MEASUREITEM:
        if (!OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(m.lParam)))
            return false;
        m.result = TRUE;
        return true;
    case WM_DRAWITEM:
        if (!OnDrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(m.lParam)))
            return false;
        m.result = TRUE;
        return true;
    case WM_SYSCOMMAND:
        // Alt+Space (lParam ' ') is left to the system menu. A zero lParam, meaning Alt or F10
        // alone, opens the first popup. A letter opens its popup, or beeps when no popup has that
        // mnemonic.
        if ((m.wParam & 0xFFF0) == SC_KEYMENU && m.lParam != ' ' && PopupCount() > 0) {
            int index = m.lParam ? FindMnemonic(static_cast<char>(m.lParam)) : 0;
            if (index < 0) {
                ::MessageBeep(0);
            } else {
                // Opened after the system's own menu-key handling has finished.
                ::PostMessageA(Hwnd(), WM_APP, index, 0);
            }
            // Handled in every case, so the system does not run its own menu-bar loop.
            m.result = 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}

LRESULT CCommandBar::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // With a background set, erasing tiles the pattern brush from the bar's own corner (brush
    // origin 0,0) and reports the background as erased.
    if (msg == WM_ERASEBKGND && background_) {
        RECT rect = {};
        ::GetClientRect(Hwnd(), &rect);
        ::SetBrushOrgEx(reinterpret_cast<HDC>(wParam), 0, 0, nullptr);
        ::FillRect(reinterpret_cast<HDC>(wParam), &rect, static_cast<HBRUSH>(background_.Get()));
        return 1;
    }
    if (msg == WM_SIZE && background_)
        ::InvalidateRect(Hwnd(), nullptr, TRUE);  // the rebar paints over a resized band
    if (msg == WM_LBUTTONDOWN) {
        POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        int hit = static_cast<int>(::SendMessageA(Hwnd(), TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)));
        // A click on a button opens its popup with nothing highlighted; clicks elsewhere get the
        // toolbar's default handling.
        if (hit >= 0) {
            OpenPopup(hit, false);
            return 0;
        }
    } else if (msg == WM_APP) {
        // WM_APP carries a popup index from the keyboard paths and opens that popup with its first
        // item highlighted.
        OpenPopup(static_cast<int>(wParam), true);
        return 0;
    }
    return Default(msg, wParam, lParam);
}

void CCommandBar::SetBackground(HBITMAP picture)
{
    // The brush is replaced. With a null picture background_ is empty, and WM_ERASEBKGND goes to
    // Default again.
    background_.Reset(picture ? ::CreatePatternBrush(picture) : nullptr);
    if (Hwnd())
        ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

}  // namespace tw
