// What the program's own dialogs add to their window when they open: pictures from the
// shared 16 x 16 command strip and tooltips. (Their texts are translated by CDialogImpl.)
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "framework/win/Handles.h"

namespace tw {

// Icons cut from the shared command pictures and set on buttons; released with the owner.
class CButtonPictures {
public:
    CButtonPictures() = default;
    ~CButtonPictures();
    CButtonPictures(const CButtonPictures&) = delete;
    CButtonPictures& operator=(const CButtonPictures&) = delete;

    // A picture-only button (BS_ICON) shows the picture alone; a text button shows it
    // beside its text where the controls can.
    void Set(HWND button, unsigned picture);

private:
    std::vector<CIconHandle> icons_;
    std::vector<HIMAGELIST> lists_;
};

// A tooltip for each of a few controls of one dialog.
class CDialogTooltips {
public:
    explicit CDialogTooltips(HWND dialog);
    CDialogTooltips(const CDialogTooltips&) = delete;
    CDialogTooltips& operator=(const CDialogTooltips&) = delete;
    void Add(HWND control, const char* text);

private:
    HWND dialog_;
    HWND tooltip_;
};

}  // namespace tw
