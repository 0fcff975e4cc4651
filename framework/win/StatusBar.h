// A status bar of named panes. Panes are addressed by identifier, not position: the first
// pane (identifier kDefaultPane) stretches and shows menu prompts and the idle text, the
// others keep the widths they were given, from left to right after it.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/core/StdStr.h"
#include "framework/win/Handles.h"

namespace tw {

class CStatusBar {
public:
    static constexpr int kDefaultPane = 0;

    CStatusBar() = default;
    CStatusBar(const CStatusBar&) = delete;
    CStatusBar& operator=(const CStatusBar&) = delete;
    ~CStatusBar();

    // Creates the control (with size grip) showing idleText in the first pane.
    HWND Create(HWND parent, UINT id, const TStdStr& idleText, DWORD style);
    HWND Hwnd() const { return hwnd_; }

    // Pane identifiers after the first, with their widths in pixels.
    void SetPanes(const std::vector<int>& ids, const std::vector<int>& widths);

    bool SetPaneText(int id, const TStdStr& text);
    TStdStr GetPaneText(int id) const;
    // The status bar takes ownership of the icon (nullptr removes the pane's icon).
    bool SetPaneIcon(int id, CIconHandle icon);
    HICON GetPaneIcon(int id) const;

    void ShowIdleText() { SetPaneText(kDefaultPane, idleText_); }

    // A menu prompt spans the whole bar while the menu is open, as in every frame window,
    // so that a long prompt is never cut by the panes beside the first; EndPrompt brings
    // the panes back with the idle text in the first. While a prompt is shown it is what
    // GetPaneText(kDefaultPane) reads.
    void ShowPrompt(const TStdStr& text);
    void EndPrompt();
    bool IsShowingPrompt() const { return prompting_; }
    const TStdStr& IdleText() const { return idleText_; }
    void SetIdleText(const TStdStr& text) { idleText_ = text; }

    // Recomputes the pane edges after the bar was resized.
    void UpdateLayout();

private:
    int IndexOf(int id) const;

    HWND hwnd_ = nullptr;
    TStdStr idleText_;
    TStdStr prompt_;
    bool prompting_ = false;
    std::vector<int> ids_{kDefaultPane};
    std::vector<int> widths_{0};
    std::vector<CIconHandle> icons_ = std::vector<CIconHandle>(1);
    std::vector<TStdStr> texts_ = std::vector<TStdStr>(1);  // what each pane shows
};

}  // namespace tw
