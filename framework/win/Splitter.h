// A window split in two panes by a bar the user can drag. A vertical splitter has its bar
// upright (panes left and right), a horizontal one lying (panes top and bottom). The
// position is the bar's offset in pixels from the left or top edge; -1 puts it in the
// middle, and every position is clamped so that each side keeps its minimum size.
// One pane can be shown alone, the other then hidden. When the splitter itself changes
// size, the first pane takes the difference, unless the second one is the one that grows
// (SetGrowingPane): then the second pane's size is what is kept.
#pragma once

#include <windows.h>

#include "framework/win/WindowImpl.h"

namespace tw {

class CSplitter : public CWindowImpl {
public:
    enum Pane { kLeft = 0, kTop = 0, kRight = 1, kBottom = 1, kBoth = -1 };

    explicit CSplitter(bool vertical) : vertical_(vertical) {}

    HWND Create(HWND parent, DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);

    void SetPanes(HWND first, HWND second);
    HWND PaneWindow(int pane) const { return panes_[pane]; }

    // Moves the bar (see above); lays the panes out again.
    void SetPosition(int position);
    int Position() const { return position_; }

    // kBoth shows both panes; kLeft / kRight (kTop / kBottom) shows that pane alone.
    void SetSinglePane(int pane);
    int SinglePane() const { return single_; }

    // The least room of each pane, or of one pane (kLeft / kTop, kRight / kBottom). When
    // the splitter cannot give both their minimums, the growing pane keeps its own and the
    // other one gets the rest.
    void SetMinPaneSize(int size) { minPane_[0] = minPane_[1] = size; }
    void SetMinPaneSize(int pane, int size) { minPane_[pane] = size; }
    int MinPaneSize(int pane) const { return minPane_[pane]; }
    int BarWidth() const { return barWidth_; }

    // The pane that takes every pixel the splitter gains or loses (kRight / kBottom by
    // default). With kLeft / kTop the second pane keeps the size the user gave it, across
    // any number of resizes, shrunk only while the window cannot hold it.
    void SetGrowingPane(int pane) { growing_ = pane; }
    // With the first pane growing: the second pane's size to keep (clamped as positions are),
    // and the size kept, which may be more than the window can show at the moment.
    void SetSecondPaneSize(int size);
    int SecondPaneSize() const;

    void UpdateLayout();

protected:
    bool OnMessage(CMessage& m) override;

private:
    int Extent() const;
    int Clamp(int position) const;
    RECT BarRect() const;
    void OnPaint();
    void KeepPlacedPosition();

    bool vertical_;
    HWND panes_[2] = {nullptr, nullptr};
    int position_ = -1;
    int single_ = kBoth;
    int minPane_[2] = {30, 30};
    int growing_ = kRight;
    int secondWanted_ = -1;  // the second pane's size to keep when the first one grows; -1: none yet
    int barWidth_ = 4;
    bool dragging_ = false;
    int dragOffset_ = 0;
};

}  // namespace tw
