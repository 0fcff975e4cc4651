#include "framework/win/ChoiceBox.h"

#include <algorithm>

#include "framework/win/Handles.h"

namespace tw {
namespace {

// The box is made inside MessageBoxA: a hook of this thread renames its buttons once it is
// about to show, before the user sees the standard texts.
struct SChoice {
    HHOOK hook = nullptr;
    const TStdStr* first = nullptr;
    const TStdStr* second = nullptr;
};
thread_local SChoice* tChoice = nullptr;

int TextWidth(HWND button, const TStdStr& text)
{
    CWindowDc dc(button);
    CSelectObject font(dc.Get(), reinterpret_cast<HGDIOBJ>(::SendMessageA(button, WM_GETFONT, 0, 0)));
    RECT bounds = {};
    ::DrawTextA(dc.Get(), text.c_str(), -1, &bounds, DT_CALCRECT | DT_SINGLELINE);
    return bounds.right - bounds.left;
}

// Gives the three buttons one width that fits every text, keeps the gaps between them and
// centres the row, widening the box when the row no longer fits.
void FitButtons(HWND box)
{
    HWND buttons[] = {::GetDlgItem(box, IDYES), ::GetDlgItem(box, IDNO), ::GetDlgItem(box, IDCANCEL)};
    RECT rects[3] = {};
    int width = 0;
    for (int i = 0; i < 3; ++i) {
        if (!buttons[i])
            return;
        ::GetWindowRect(buttons[i], &rects[i]);
        ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&rects[i]), 2);
        char text[128] = {};
        ::GetWindowTextA(buttons[i], text, sizeof text);
        width = std::max<int>(width, TextWidth(buttons[i], text) + 2 * ::GetSystemMetrics(SM_CXDLGFRAME) + 16);
    }
    if (width <= rects[0].right - rects[0].left)
        return;
    const int gap = rects[1].left - rects[0].right;
    const int row = 3 * width + 2 * gap;
    RECT client = {};
    ::GetClientRect(box, &client);
    if (row + 2 * gap > client.right) {
        RECT frame = {};
        ::GetWindowRect(box, &frame);
        ::SetWindowPos(box, nullptr, 0, 0, frame.right - frame.left + row + 2 * gap - client.right,
                       frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::GetClientRect(box, &client);
    }
    int left = (client.right - row) / 2;
    for (int i = 0; i < 3; ++i, left += width + gap)
        ::SetWindowPos(buttons[i], nullptr, left, rects[i].top, width, rects[i].bottom - rects[i].top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK RenameButtons(int code, WPARAM wParam, LPARAM lParam)
{
    SChoice* choice = tChoice;
    if (code == HCBT_ACTIVATE && choice && choice->first) {
        HWND box = reinterpret_cast<HWND>(wParam);
        ::SetDlgItemTextA(box, IDYES, choice->first->c_str());
        ::SetDlgItemTextA(box, IDNO, choice->second->c_str());
        FitButtons(box);
        choice->first = nullptr;  // once: a box opened from this one keeps its own texts
    }
    return ::CallNextHookEx(choice ? choice->hook : nullptr, code, wParam, lParam);
}

}  // namespace

int ShowChoiceBox(HWND owner, const TStdStr& text, const TStdStr& caption, const TStdStr& first,
                  const TStdStr& second, UINT icon)
{
    SChoice choice;
    choice.first = &first;
    choice.second = &second;
    SChoice* outer = tChoice;
    tChoice = &choice;
    choice.hook = ::SetWindowsHookExA(WH_CBT, &RenameButtons, nullptr, ::GetCurrentThreadId());
    const int answer = ::MessageBoxA(owner, text.c_str(), caption.c_str(), MB_YESNOCANCEL | icon);
    if (choice.hook)
        ::UnhookWindowsHookEx(choice.hook);
    tChoice = outer;
    return answer;
}

}  // namespace tw
