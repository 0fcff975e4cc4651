/*
 * A modeless panel with two combo boxes, the text option and the icon option. It starts from a
 * copy of the toolbar's style. On each selection change it updates that copy and hands the whole
 * style to the apply callback, so the toolbar changes while the customise dialog is still open.
 */
#include "shell/frame/FrameToolbarOptions.h"

#include "framework/core/Translation.h"
#include "framework/win/StringResources.h"
#include "resources/resource.h"

namespace tw {
namespace {

// Appends the translated string. The order of calls therefore fixes each choice's index, which
// OnInitDialog and OnCommand rely on.
void AddChoice(HWND combo, UINT textId)
{
    TStdStr text = Translate(LoadResourceString(textId));
    ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

CToolbarOptionsPanel::CToolbarOptionsPanel(const frame::ToolbarStyle& current, ApplyStyle apply)
    : CDialogImpl(IDD_TOOLBAR_OPTIONS), style_(current), apply_(std::move(apply))
{
}

BOOL CToolbarOptionsPanel::OnInitDialog()
{
    // Choice order follows the option values: text 0, 1, 2; icons large, small.
    HWND text = Item(IDC_TEXT_OPTIONS);
    AddChoice(text, IDS_TEXT_OPTION_NONE);
    AddChoice(text, IDS_TEXT_OPTION_LABELS);
    AddChoice(text, IDS_TEXT_OPTION_SELECTIVE);
    ::SendMessageA(text, CB_SETCURSEL, static_cast<WPARAM>(style_.text), 0);
    HWND icons = Item(IDC_ICON_OPTIONS);
    AddChoice(icons, IDS_ICON_OPTION_LARGE);
    AddChoice(icons, IDS_ICON_OPTION_SMALL);
    ::SendMessageA(icons, CB_SETCURSEL, style_.icons == frame::IconOption::kLarge ? 0 : 1, 0);
    return TRUE;
}

bool CToolbarOptionsPanel::OnCommand(UINT id, UINT code, HWND control)
{
    if (code != CBN_SELCHANGE || (id != IDC_TEXT_OPTIONS && id != IDC_ICON_OPTIONS))
        return false;
    LRESULT choice = ::SendMessageA(control, CB_GETCURSEL, 0, 0);
    // When nothing is selected, CB_GETCURSEL returns CB_ERR (-1); the message counts as handled
    // but nothing is applied.
    if (choice < 0)
        return true;
    if (id == IDC_TEXT_OPTIONS)
        style_.text = static_cast<frame::TextOption>(choice);
    else
        style_.icons = choice == 0 ? frame::IconOption::kLarge : frame::IconOption::kSmall;
    // With an empty callback the choice stays in the panel's copy only.
    if (apply_)
        apply_(style_);
    return true;
}

}  // namespace tw
