// The Options dialog (Tools > Options...): a tree of pages on the left, the chosen page on
// the right. Each page is a child dialog known by its dialog number; the page table in
// OptionsDialog_win.cpp lists them in tree order with the function that makes each.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <vector>

#include "custom/options/DialogControls_win.h"
#include "framework/win/DialogImpl.h"
#include "framework/win/Handles.h"

namespace tw {

// What the pages may ask of the program around them.
struct OptionsContext {
    // Makes a language current as its menu item does (the frame follows); false when it
    // already was.
    std::function<bool(int index)> selectLanguage;
    // Translates the whole Options dialog again; set by the dialog itself.
    std::function<void()> retranslate;
};

class COptionsPage : public CDialogImpl {
public:
    using CDialogImpl::CDialogImpl;
    // Runs when the dialog closes with OK.
    virtual void Apply() {}
};

using OptionsPageFactory = std::unique_ptr<COptionsPage> (*)(OptionsContext& context);

struct OptionsPageEntry {
    UINT dialogId;
    const char* title;
    OptionsPageFactory create;  // null: the page says that it is not available
};

class COptionsDialog : public CDialogImpl {
public:
    static constexpr int kLastPage = -1;

    COptionsDialog(int page, OptionsContext context);
    ~COptionsDialog() override;

    // Shows the dialog modally over parent at page (a dialog number), or with kLastPage at
    // the page shown when it last closed; the dialog result.
    static INT_PTR Open(int page, HWND parent, OptionsContext context = OptionsContext());

    // The dialog number of the page shown.
    UINT ShownPage() const { return shown_; }
    // The page's window once it was shown, else null.
    HWND PageWindow(UINT dialogId) const;
    // Shows the texts of the tree and the caption again in the current language.
    void RefreshTexts();

private:
    struct Page {
        const OptionsPageEntry* entry;
        HTREEITEM item;
        std::unique_ptr<COptionsPage> dialog;
    };

    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnMessage(CMessage& m) override;
    void FillTree();
    void ShowPage(Page& page);
    void Close(INT_PTR result);

    int requested_;
    OptionsContext context_;
    std::vector<Page> pages_;
    HTREEITEM root_ = nullptr;
    UINT shown_ = 0;
    CGdiObject bannerFont_;
    std::unique_ptr<CDialogDecor> decor_;
};

}  // namespace tw
