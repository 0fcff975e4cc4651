/*
 * Ties the frame's Options, Select Language and Select Skins commands to the Options dialog at a
 * given page, and acts as the language link while it lives, answering from LanguageManager, the
 * folder functions and the language menu. The link is set in the constructor and cleared in the
 * destructor before the language choice is saved.
 */
#include "custom/CustomServices_win.h"

#include "custom/languages/LanguageManager_win.h"
#include "resources/resource.h"
#include "resources/resource_skins.h"
#include "shell/frame/MainFrame.h"

namespace tw {

CCustomServices::CCustomServices(CMainFrame& frame) : frame_(frame), languageMenu_(frame)
{
    frame_.SetCommandHandler(ID_OPTIONS, ID_OPTIONS, [this](UINT) { OpenOptions(COptionsDialog::kLastPage); });
    frame_.SetCommandHandler(ID_LANGUAGE_SELECT, ID_LANGUAGE_SELECT,
                             [this](UINT) { OpenOptions(IDD_SELECT_LANGUAGE); });
    frame_.SetCommandHandler(ID_SKIN_SELECT, ID_SKIN_SELECT, [this](UINT) { OpenOptions(IDD_SELECT_SKINS); });
    SetLanguageLink(this);
}

CCustomServices::~CCustomServices()
{
    SetLanguageLink(nullptr);
    SaveLanguageChoice();
}

void CCustomServices::Start()
{
    languageMenu_.Start();
}

void CCustomServices::OpenOptions(int page)
{
    // The frame is marked busy for the whole call, and its command states are refreshed both
    // before and after the dialog.
    CFrameCore::CBusyMark busy(frame_);
    frame_.UpdateCommandStates();
    OptionsContext context;
    context.selectLanguage = [this](int index) { return languageMenu_.Select(index); };
    COptionsDialog::Open(page, frame_.Hwnd(), std::move(context));
    frame_.UpdateCommandStates();
}

TStdStr CCustomServices::CurrentLanguage() const
{
    return LanguageManager::Instance().Current();
}

TStdStr CCustomServices::ProgramLanguageFolder() const
{
    return tw::ProgramLanguageFolder();
}

TStdStr CCustomServices::UserLanguageFolder() const
{
    return tw::UserLanguageFolder();
}

void CCustomServices::ReloadCurrentLanguage()
{
    languageMenu_.ReloadCurrent();
}

}  // namespace tw
