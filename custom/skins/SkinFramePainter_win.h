// The frame of one attached window drawn from the current skin: it subclasses the window
// and answers the frame's messages (size, hit test, paint, caption buttons, min/max info)
// in place of the standard frame. While the skin has no description for the window's kind,
// or the description cannot frame the window (its region is empty, its borders leave no
// client area), every message goes to the standard frame.
#pragma once

#include <windows.h>

#include "custom/skins/FrameSkinManager_win.h"
#include "custom/skins/SkinGeometry.h"

namespace tw {

class CSkinFramePainter {
public:
    CSkinFramePainter(CFrameSkinManager& manager, HWND window, const char* kind);
    CSkinFramePainter(const CSkinFramePainter&) = delete;
    CSkinFramePainter& operator=(const CSkinFramePainter&) = delete;

    bool Install();
    // Ends the subclass and gives the window its standard frame back.
    void Remove();
    // Applies the manager's current skin: shape, frame size, full redraw. On attaching a
    // dialog the client area keeps its size, since dialogs are laid out for it.
    void Apply(bool attaching = false);

    // The skin in force for this window, or null (standard frame).
    const CLoadedSkin* Skin() const { return usable_ ? manager_.Find(kind_) : nullptr; }

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);
    LRESULT OnMessage(const CLoadedSkin& skin, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam);

    bool Usable(const CLoadedSkin& skin) const;
    void Shape(const CLoadedSkin& skin);
    void OnNcCalcSize(const CLoadedSkin& skin, RECT& rect) const;
    LRESULT OnNcHitTest(const CLoadedSkin& skin, LPARAM screenPoint) const;
    void OnMinMaxInfo(const CLoadedSkin& skin, MINMAXINFO& info) const;
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    FrameButton ButtonAt(LPARAM screenPoint) const;
    void OnButtonDown(FrameButton button);
    void OnMouseOver(FrameButton button, bool leftDown);
    void OnButtonUp(FrameButton button);
    void EndPress();
    UINT ShowSystemMenu(POINT at); // the command chosen and posted, or 0
    POINT SystemMenuPoint() const;

    // SkinFramePaint_win.cpp.
    void Paint(bool full);
    void Compose(const CLoadedSkin& skin, HDC dc, int w, int h, bool full) const;
    void DrawCaption(const CLoadedSkin& skin, HDC dc, int w) const;
    static HRGN MakeRegion(const WindowSkin& skin, int w, int h);

    CFrameSkinManager& manager_;
    HWND hwnd_;
    const char* kind_;
    bool installed_ = false;
    bool usable_ = false;
    bool active_ = false;
    FrameButton hot_ = FrameButton::kNone;
    FrameButton pressed_ = FrameButton::kNone;
    bool tracking_ = false; // the mouse is captured for a pressed button
    CGdiObject buffer_;     // the off-screen frame, kept between paints
    SIZE bufferSize_ = {0, 0};
};

} // namespace tw
