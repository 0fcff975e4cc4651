#include "custom/languages/LanguageManager_win.h"

#include "custom/UserFolders_win.h"

#include <commctrl.h>

#include <memory>

#include "framework/win/BitmapFile_win.h"
#include "framework/win/ImageRegistry.h"
#include "shell/frame/FrameImages.h"
#include "shell/frame/MainFrame.h"
#include "shell/ProgramLocation.h"
#include "shell/settings/SettingsStore.h"

namespace tw {
namespace {

const int kFlagSize = 16;
const COLORREF kMagenta = RGB(255, 0, 255);

// Flags are added to the registered list, so they stay valid for as long as the program runs.
int LoadFlag(const TStdStr& path)
{
    HIMAGELIST flags = CImageRegistry::Instance().List(frame::images::kLanguageFlags);
    HBITMAP bitmap = LoadBitmapFile(path, kFlagSize, kFlagSize, LR_CREATEDIBSECTION);
    if (!flags || !bitmap)
        return bitmap ? (::DeleteObject(bitmap), -1) : -1;
    const int index = ImageList_AddMasked(flags, bitmap, kMagenta);
    ::DeleteObject(bitmap);
    return index;
}

// Uninstalls the manager as the translator before it goes at process end.
struct InstalledManager {
    InstalledManager();
    ~InstalledManager()
    {
        SetTranslator(nullptr);
    }
    std::unique_ptr<LanguageManager> manager;
};

InstalledManager::InstalledManager()
{
    CImageRegistry::Instance().RegisterList(frame::images::kLanguageFlags,
                                            ImageList_Create(kFlagSize, kFlagSize, ILC_COLOR24 | ILC_MASK, 1, 1), true);
    const TStdStr fallback = WindowsLanguageName(::GetSystemDefaultLangID(), ::GetUserDefaultLangID());
    TStdStr current = fallback;
    if (SettingsStore* store = SettingsStore::Instance())
        current = store->GetString(settings::kConfig, settings::kLanguage, fallback.c_str());
    // Updated language files land per user when the program's folder is read-only.
    manager = std::make_unique<LanguageManager>(ProgramLanguageFolder(), current, &LoadFlag, UserLanguageFolder());
    // Every dialog puts its texts through the translator when it opens (CDialogImpl).
    SetTranslator(manager.get());
}

}  // namespace

LanguageManager& LanguageManager::Instance()
{
    static InstalledManager installed;
    return *installed.manager;
}

TStdStr ProgramLanguageFolder()
{
    return ProgramLocation::Instance().ProgramFolder() + "language\\";
}

TStdStr UserLanguageFolder()
{
    return userfolders::UserDataFolder("language");
}

bool SwitchLanguage(int index)
{
    LanguageManager& languages = LanguageManager::Instance();
    if (!languages.SwitchTo(index))
        return false;
    // Stored at once, so that the choice outlives a crash too.
    SaveLanguageChoice();
    return true;
}

void SaveLanguageChoice()
{
    if (SettingsStore* store = SettingsStore::Instance())
        store->SetString(settings::kConfig, settings::kLanguage, LanguageManager::Instance().Current().c_str());
}

void TranslateMenu(HMENU menu)
{
    if (menu && LanguageManager::Instance().NeedsTranslation())
        TranslateMenuTexts(menu);
}

void TranslateWindow(HWND window)
{
    if (window && LanguageManager::Instance().NeedsTranslation())
        TranslateWindowTexts(window, CMainFrame::kWindowClass);
}

}  // namespace tw
