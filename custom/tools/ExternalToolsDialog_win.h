// The External Tools dialog (425): edits a working copy of the tools; OK hands a changed
// copy to the manager, Cancel drops it.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "custom/DialogTexts_win.h"
#include "custom/tools/ExternalToolEditor.h"
#include "framework/win/DialogImpl.h"

namespace tw {

class CExternalToolsManager;

class CExternalToolsDialog : public CDialogImpl {
public:
    // changed runs after OK replaced the manager's list (to rebuild the menu and the bar).
    CExternalToolsDialog(CExternalToolsManager& manager, std::function<void()> changed);

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnMessage(CMessage& m) override;

private:
    bool OnNotify(const NMHDR& header);
    void OnSelectionChanged(int row, bool selected);
    void OnTitleChanged();
    void OnNew();
    void OnDelete();
    void OnMove(bool up);
    void OnBrowse();
    void OnOk();

    TStdStr ItemText(int id) const;
    // The four edits into the selected record, and its picture when it has none yet.
    void StoreEdits();
    void ShowSelected();
    void FillList();
    void SelectRow(int row);
    void UpdateEnabling();
    // The line below the list: tools the dialog cannot show, changes that will not be kept.
    void ShowNote();

    CExternalToolsManager& manager_;
    std::function<void()> changed_;
    ExternalToolEditor editor_;
    CButtonPictures pictures_;
    std::unique_ptr<CDialogTooltips> tooltips_;
    // While the program itself moves the selection or fills the edits, their
    // notifications are not the user's.
    bool updating_ = false;
    TStdStr textBuffer_;
};

}  // namespace tw
