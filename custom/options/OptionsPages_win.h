// The pages of the Options dialog that this part of the program brings: General (the
// automatic update check) and Select Language.
#pragma once

#include "custom/options/OptionsDialog_win.h"

namespace tw {

// One check box bound, in reverse, to the "no update check" bit of SysFlags.
class CGeneralPage : public COptionsPage {
public:
    explicit CGeneralPage(OptionsContext& context);
    void Apply() override;

private:
    BOOL OnInitDialog() override;
};

// The languages with their flags, the chosen one's translator details, "Set as Default"
// and the localisation help topic. OK of the Options dialog and a double-click on a
// language choose it as "Set as Default" does.
class CSelectLanguagePage : public COptionsPage {
public:
    explicit CSelectLanguagePage(OptionsContext& context);
    ~CSelectLanguagePage() override;

    void Apply() override { SetAsDefault(); }

private:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnMessage(CMessage& m) override;
    bool OnListNotify(NMHDR& header);
    int SelectedRow() const;
    void ShowDetails(int row);
    void SetAsDefault();
    void OpenLinkOf(int controlId, const TStdStr& prefix);

    OptionsContext& context_;
    std::unique_ptr<CDialogDecor> decor_;
    TStdStr cellText_;
};

}  // namespace tw
