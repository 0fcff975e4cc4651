// A rebar holding the frame's bars in bands addressed by identifier.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace tw {

class CReBar {
public:
    CReBar() = default;
    CReBar(const CReBar&) = delete;
    CReBar& operator=(const CReBar&) = delete;

    HWND Create(HWND parent);
    HWND Hwnd() const { return hwnd_; }
    bool IsWindow() const { return hwnd_ && ::IsWindow(hwnd_); }

    // Adds child as band `id`, sized to the child's current window size. width 0 lets the
    // band take what its row leaves.
    bool AddBand(HWND child, UINT id, bool newRow, int width, UINT extraStyle = 0);
    // Sizes the band to its child again after the child's ideal size changed: idealWidth is
    // the child's whole width, minWidth the narrowest the band may become (0: down to its
    // gripper, or its chevron). With fit the band also takes its ideal width at once.
    void UpdateBandChildSize(UINT id, int idealWidth, int height, int minWidth = 0, bool fit = false);

    int BandCount() const;
    int IdToIndex(UINT id) const;
    HWND BandChild(UINT id) const;
    bool IsBandVisible(UINT id) const;
    bool ShowBand(UINT id, bool show);
    UINT BandStyle(int index) const;
    bool SetBandStyle(int index, UINT style);
    int Height() const;

private:
    HWND hwnd_ = nullptr;
};

}  // namespace tw
