// The find bar, a rebar band of the main frame: a toggle button for "Distinct Icons Only",
// the search box and the size drop-down. It shows a choice and tells its owner when the user
// changes the search or the size; the toggle is a command like any other, sent to the frame
// (which keeps its checked state in the command table).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>

#include "framework/win/WindowImpl.h"
#include "shell/find/FindChoice.h"

namespace tw {

class CFindBar : public CWindowImpl {
public:
    // The window, its class registered on first use; a child of parent (the rebar). The
    // toggle button shows picture of images (a list that outlives the bar). The bar is made
    // no higher than height where the font allows (0: as high as the drop-down).
    HWND Create(HWND parent, HIMAGELIST images, int picture, int height = 0);

    // Shows choice's search text and size without telling the owner.
    void SetChoice(const SFindChoice& choice);
    // The search text and the size shown; distinct is left false.
    SFindChoice Choice() const;
    // Called after the user changed the search text or the size.
    void SetChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }
    // Called when the user leaves the search box with Enter or Esc (Esc on an empty box).
    void SetLeaveHandler(std::function<void()> handler) { leave_ = std::move(handler); }

    // Ctrl+E: the search box takes the focus, its text selected.
    void FocusSearch();
    // Keys the bar handles itself (Esc, Enter, and Tab between the box and the size list)
    // and the editing keys the frame's accelerators must leave to the box (Ctrl+C, Ctrl+V,
    // ...): true when msg is one.
    bool HandlesKey(const MSG& msg);
    bool OwnsEditingKey(const MSG& msg) const;

    // The cue, the size names and the tooltip in the language of the translator now.
    void RefreshTexts();
    // The width the bar would like and its height.
    SIZE IdealSize() const;
    int MinWidth() const;

    HWND SearchBox() const { return search_; }
    HWND SizeBox() const { return sizes_; }
    HWND Buttons() const { return buttons_; }

protected:
    bool OnMessage(CMessage& m) override;

private:
    void Arrange(int width, int height);
    void FillSizes();

    HWND buttons_ = nullptr;
    HWND search_ = nullptr;
    HWND sizes_ = nullptr;
    int height_ = 0;
    bool quiet_ = false;  // the bar itself changes the controls
    std::function<void()> changed_;
    std::function<void()> leave_;
};

}  // namespace tw
