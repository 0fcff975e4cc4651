/*
 * Keeps a status-bar control and, per pane identifier, the pane's width, text and icon in parallel
 * vectors. A vector's index is the control's part index, and the default pane is always at index
 * 0. Texts are cached, so unchanged text is not sent again and reads come from the cache.
 * ShowPrompt and EndPrompt switch the control into and out of simple mode.
 */
#include "framework/win/StatusBar.h"

#include <commctrl.h>

namespace tw {

CStatusBar::~CStatusBar()
{
    // The control may outlive this object only until its parent goes; drop its icons
    // before destroying them here.
    if (hwnd_ && ::IsWindow(hwnd_)) {
        for (size_t i = 0; i < icons_.size(); ++i)
            ::SendMessageA(hwnd_, SB_SETICON, i, 0);
    }
}

HWND CStatusBar::Create(HWND parent, UINT id, const TStdStr& idleText, DWORD style)
{
    idleText_ = idleText;
    // The cache is reset to one empty text per pane, and the first then holds the text the window
    // is created with.
    texts_.assign(ids_.size(), TStdStr());
    texts_[0] = idleText;
    hwnd_ = ::CreateWindowExA(0, STATUSCLASSNAMEA, idleText.c_str(), style | SBARS_SIZEGRIP, 0, 0, 0, 0, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleA(nullptr),
                              nullptr);
    return hwnd_;
}

void CStatusBar::SetPanes(const std::vector<int>& ids, const std::vector<int>& widths)
{
    // The pane list starts over from the default pane alone; a pane without a given width gets 100
    // pixels.
    ids_.assign(1, kDefaultPane);
    widths_.assign(1, 0);
    icons_.resize(1);
    texts_.resize(1);
    for (size_t i = 0; i < ids.size(); ++i) {
        ids_.push_back(ids[i]);
        texts_.emplace_back();
        widths_.push_back(i < widths.size() ? widths[i] : 100);
        icons_.emplace_back();
    }
    UpdateLayout();
}

int CStatusBar::IndexOf(int id) const
{
    for (size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i] == id)
            return static_cast<int>(i);
    }
    return -1;
}

void CStatusBar::UpdateLayout()
{
    if (!hwnd_)
        return;
    RECT client = {};
    ::GetClientRect(hwnd_, &client);
    // Room for the size grip on the right.
    int right = client.right - ::GetSystemMetrics(SM_CXVSCROLL);
    std::vector<int> edges(ids_.size());
    // Edges are set from right to left: a client width of 500, a grip of 17 and panes of 100 and
    // 80 give edges 303, 403 and 483. The last is then replaced by -1, so the last pane runs to
    // the right end.
    for (size_t i = ids_.size(); i-- > 1;) {
        edges[i] = right;
        right -= widths_[i];
    }
    edges[0] = right > 0 ? right : 0;
    if (ids_.size() > 1)
        edges.back() = -1;
    ::SendMessageA(hwnd_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

bool CStatusBar::SetPaneText(int id, const TStdStr& text)
{
    int index = IndexOf(id);
    if (!hwnd_ || index < 0)
        return false;
    // Unchanged text is not sent again and counts as success.
    if (texts_[index] == text)
        return true;
    texts_[index] = text;
    return ::SendMessageA(hwnd_, SB_SETTEXTA, index, reinterpret_cast<LPARAM>(text.c_str())) != 0;
}

void CStatusBar::ShowPrompt(const TStdStr& text)
{
    if (!hwnd_)
        return;
    if (!prompting_)
        ::SendMessageA(hwnd_, SB_SIMPLE, TRUE, 0);
    prompting_ = true;
    // An empty prompt is sent each time, even when it matches the stored one.
    if (prompt_ != text || text.empty()) {
        prompt_ = text;
        ::SendMessageA(hwnd_, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void CStatusBar::EndPrompt()
{
    if (hwnd_ && prompting_)
        ::SendMessageA(hwnd_, SB_SIMPLE, FALSE, 0);
    prompting_ = false;
    prompt_.clear();
    ShowIdleText();
}

TStdStr CStatusBar::GetPaneText(int id) const
{
    if (id == kDefaultPane && prompting_)
        return prompt_;
    int index = IndexOf(id);
    // The bar's own copy while a prompt spans it would be the prompt's.
    return hwnd_ && index >= 0 ? texts_[index] : TStdStr();
}

bool CStatusBar::SetPaneIcon(int id, CIconHandle icon)
{
    int index = IndexOf(id);
    if (!hwnd_ || index < 0)
        return false;
    ::SendMessageA(hwnd_, SB_SETICON, index, reinterpret_cast<LPARAM>(icon.Get()));
    // The control gets the new icon before the assignment replaces the held handle.
    icons_[index] = std::move(icon);
    return true;
}

HICON CStatusBar::GetPaneIcon(int id) const
{
    int index = IndexOf(id);
    return index < 0 ? nullptr : icons_[index].Get();
}

}  // namespace tw
