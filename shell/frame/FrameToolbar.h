// The standard toolbar (identifier 59392): its buttons from the fixed table, the text and
// icon options with their picture sets, the user's button order, and the customise dialog
// with the program's extra panel (dialog 414).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/StdStr.h"
#include "framework/win/ImageRegistry.h"
#include "shell/frame/FrameToolbarTable.h"

namespace tw {

class CToolbarOptionsPanel;

class CFrameToolbar {
public:
    CFrameToolbar();
    ~CFrameToolbar();
    CFrameToolbar(const CFrameToolbar&) = delete;
    CFrameToolbar& operator=(const CFrameToolbar&) = delete;

    // Creates the toolbar as a child of the frame (which receives its notifications) with
    // the default buttons and style.
    HWND Create(HWND frame);
    HWND Hwnd() const { return hwnd_; }

    // Reads "MainToolBarStyle" and "ToolBar" and applies them.
    void LoadSettings();
    // Writes "MainToolBarStyle" and "ToolBar".
    void SaveSettings() const;

    // Takes the labels from the string table again, after the language changed.
    void ReloadLabels();

    void ApplyStyle(const frame::ToolbarStyle& style);
    const frame::ToolbarStyle& Style() const { return style_; }
    void SetOrder(const std::vector<int>& slots);
    // The buttons on the toolbar now, as slots of the table.
    std::vector<int> Order() const;
    SIZE IdealSize() const;

    // Called after the toolbar's size changed (style, buttons): the frame resizes its band.
    void SetSizeChangedHandler(std::function<void()> handler) { sizeChanged_ = std::move(handler); }

    // Runs the customise dialog (TB_CUSTOMIZE); returns when it closed.
    void Customize();
    // The customise dialog's notifications (WM_NOTIFY from this toolbar); true when handled.
    bool ProcessNotify(const NMHDR& header, LRESULT& result);
    // The extra panel while the customise dialog is open, or null.
    HWND OptionsPanel() const;

private:
    void LoadLabels();
    TBBUTTON MakeButton(int slot) const;
    void NotifySizeChanged();
    bool OnGetButtonInfo(NMTOOLBARA& info, bool wide);
    void OnInitCustomize(HWND dialog);

    HWND hwnd_ = nullptr;
    frame::ToolbarStyle style_;
    CImageListOwner normal_;
    CImageListOwner hot_;
    CImageListOwner disabled_;
    std::vector<TStdStr> labels_;
    std::unique_ptr<CToolbarOptionsPanel> panel_;
    std::function<void()> sizeChanged_;
};

}  // namespace tw
