// "Extract icon from folder" (dialog 230): the user names a folder (typed, picked from the
// history or browsed to), may narrow the colour classes, and starts the folder scan, which
// fills the main window's icon view behind the dialog.
//
// The scan runs inside the Start/Stop button's handler on the user-interface thread and
// pumps the thread's messages after every folder entry; a click on Stop (or Cancel, or the
// close box) re-enters StartStopScan, which clears the running flag, and the walk ends
// before its next entry. States: Ready (after New Extract), Scanning, Finished (walk done:
// only New Extract leads on), Stopped (Start again at once).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <vector>

#include "extraction/HistoryComboBox_win.h"
#include "extraction/IconView_win.h"
#include "framework/win/DialogImpl.h"
#include "framework/win/Handles.h"
#include "framework/win/ImageRegistry.h"
#include "framework/win/StatusBar.h"
#include "icon_engine/ColourClass.h"
#include "shell/ProductIdentity.h"

namespace tw {

class CExtractFolderDlg : public CDialogImpl {
public:
    // Pictures of the shared command list the dialog shows.
    static constexpr int kBrowsePicture = 3;
    static constexpr int kDialogPicture = 4;
    static constexpr int kCancelPicture = 11;

    // view receives the icons; mainStatus (may be null) shows the folder in its path pane;
    // pictures (may be null) is the shared command picture list. The folder history lives
    // under HKEY_CURRENT_USER\productKey\ExtractFolder\History.
    CExtractFolderDlg(CIconView& view, CStatusBar* mainStatus, HIMAGELIST pictures,
                      const TStdStr& productKey = product::kProductKeyPath);
    ~CExtractFolderDlg() override;

    // Starts a scan when none runs, else stops the running one.
    void StartStopScan();
    void NewExtract();

    bool IsRunning() const { return running_; }
    ColourClassMask Mask() const { return mask_; }
    CHistoryComboBox& History() { return history_; }
    // The dialog's own status bar text.
    TStdStr StatusText() const;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnMessage(CMessage& m) override;

private:
    // ExtractFolderDlg_win.cpp: controls and their states.
    TStdStr FolderText() const;
    void UpdateStartFromText();
    void OnColourFilter();
    void OnCancel();
    void ReadMaskFromBoxes();
    void SetStatusText(const TStdStr& text);
    void Enable(int id, bool enable);
    void FocusFolderField();
    // Moves the keyboard focus as Tab would (the default button follows it).
    void FocusControl(int id);
    void SetButtonPicture(int id, int picture);
    void AttachAutoComplete();
    void AddBrowseTooltip();
    void CentreOverOwner();
    // ExtractFolderDlg_browse_win.cpp.
    void OnBrowse();

    // FolderScan_win.cpp: the walk and its two ways to end.
    void RunScan();
    void PumpMessages();
    void OnScanStopped();
    void OnScanFinished();
    // " - N entries could not be read (see the log)", or nothing when every entry was read.
    TStdStr SkippedText() const;

    CIconView& view_;
    CStatusBar* mainStatus_;
    HIMAGELIST pictures_;
    HWND status_ = nullptr;
    bool running_ = false;
    unsigned scanNumber_ = 0;  // tells a nested scan's end from the outer one's
    unsigned skipped_ = 0;     // entries of the last scan that could not be read
    bool quitPending_ = false;
    WPARAM quitCode_ = 0;
    CHistoryComboBox history_;
    ColourClassMask mask_ = kClassAll;
    std::vector<CImageListOwner> buttonPictures_;
    CIconHandle bigIcon_;
    CIconHandle smallIcon_;
    HWND tooltip_ = nullptr;
};

}  // namespace tw
