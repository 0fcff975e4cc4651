// The image strip: every image of the selected icon, one cell of 126 x 146 pixels each,
// drawn with its size and depth label. An owner-drawn multi-column list box owned by this
// object; its parent reflects the owner-draw messages to it (Reflect_win.h).
#pragma once

#include <windows.h>

#include <memory>

#include "framework/win/Handles.h"
#include "icon_engine/IconImage.h"
#include "resources/resource.h"
#include "framework/win/SubclassedControl_win.h"

namespace tw {

class CImageStrip : public CSubclassedControl {
public:
    static constexpr UINT kMenuId = IDR_IMAGE_STRIP_MENU;
    static constexpr UINT kCopyCommand = ID_COPY_TO_CLIPBOARD;
    static constexpr int kColumnWidth = 126;
    static constexpr int kItemHeight = 146;
    static constexpr int kImageBox = 120;  // the square at the top of a cell the image sits in
    static constexpr int kMaxDrawn = 48;   // larger images are drawn shrunk to this size

    CImageStrip() : CSubclassedControl("CImageStrip", 0x5354) {}

    HWND Create(HWND parent, UINT id = 0);

    // Removes every cell and releases the group shown.
    void Clear();
    // Shows one cell per image slot of group and selects the first; null leaves it empty.
    void ShowGroup(std::unique_ptr<CIconGroup> group);
    const CIconGroup* Group() const { return group_.get(); }

    // A cell is current and an image stands behind it.
    bool HasSelection() const;
    // The image of the current cell; null without one.
    const CIconImage* SelectedImage() const;
    // Puts the image of the current cell on the clipboard; false when nothing was copied.
    bool CopySelectedImage();
    void DrawItem(const DRAWITEMSTRUCT& item);

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDetach() override;

private:
    void Paint(HDC given);
    void OnContextMenu(LPARAM screenPoint);
    void CreateLabelFont();

    std::unique_ptr<CIconGroup> group_;
    CGdiObject font_;
};

// The selection highlight of a cell; background 0xFFFFFFFF stands for the window colour.
void DrawSelectionHighlight(HDC dc, bool focused, RECT rect, COLORREF background);

}  // namespace tw
