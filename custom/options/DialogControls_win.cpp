/*
 * Adds decorations to one dialog. SetPicture puts an icon from the shared command picture list on
 * a button and registers the button with a tooltip window, created on first use, that asks for its
 * text each time it shows. AddLink marks static controls that OnMessage paints in the link colour
 * and gives a hand cursor. The dialog must pass its messages to OnMessage for these colours,
 * cursors and tooltip texts to appear.
 */
#include "custom/options/DialogControls_win.h"

#include <commctrl.h>

#include "framework/core/Translation.h"
#include "framework/win/ImageRegistry.h"
#include "shell/frame/FrameImages.h"

namespace tw {
namespace {
const COLORREF kLinkColour = RGB(0, 0, 204);
}  // namespace

void CDialogDecor::SetPicture(int buttonId, unsigned picture, const char* tooltip)
{
    HWND button = ::GetDlgItem(dialog_, buttonId);
    HIMAGELIST list = CImageRegistry::Instance().List(frame::images::kCommandPictures);
    if (button && list) {
        CIconHandle icon(ImageList_GetIcon(list, static_cast<int>(picture), ILD_NORMAL));
        ::SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon.Get()));
        // The icon is kept in pictures_ so it lives as long as the decor, while the button keeps
        // showing it.
        pictures_.push_back(std::move(icon));
    }
    if (!button || !tooltip)
        return;
    if (!tooltips_) {
        tooltips_ = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                      dialog_, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    }
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog_;
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    ::SendMessageA(tooltips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    // Keyed by the button handle, because a TTF_IDISHWND tool reports that handle as idFrom in
    // TTN_GETDISPINFOA.
    tips_[tool.uId] = tooltip;
}

bool CDialogDecor::IsLink(HWND control) const
{
    const int id = ::GetDlgCtrlID(control);
    for (int link : links_) {
        if (link == id)
            return true;
    }
    return false;
}

bool CDialogDecor::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (msg) {
    case WM_CTLCOLORSTATIC: {
        if (!IsLink(reinterpret_cast<HWND>(lParam)))
            return false;
        HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(dc, kLinkColour);
        ::SetBkMode(dc, TRANSPARENT);
        // The button-face brush paints the background behind the transparent link text.
        result = reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    case WM_SETCURSOR:
        if (!IsLink(reinterpret_cast<HWND>(wParam)))
            return false;
        ::SetCursor(::LoadCursorA(nullptr, IDC_HAND));
        result = TRUE;
        return true;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->hwndFrom != tooltips_ || header->code != TTN_GETDISPINFOA)
            return false;
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        auto tip = tips_.find(header->idFrom);
        // shownTip_ is a member so the pointer handed back stays valid after this returns; a
        // button with no entry gets an empty tip.
        shownTip_ = tip != tips_.end() ? Translate(tip->second) : TStdStr();
        info->lpszText = &shownTip_[0];
        return true;
    }
    default:
        return false;
    }
}

}  // namespace tw
