// The skins of the program: lists the folders below skins\ beside the program, loads the
// chosen one from its skin.xml, and gives every attached window (the main frame, each
// dialog) a frame painter that draws and shapes its frame from the skin's bitmap. The
// choice lives in the settings as Config\SkinName.
//
//   CFrameSkinManager::Instance().Attach(hwnd);      // main frame on create, dialogs on init
//   CFrameSkinManager::Instance().Load("Slate", frame, false);
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "custom/skins/SkinModel.h"
#include "framework/win/Handles.h"
#include "shell/settings/SettingsStore.h"

namespace tw {

class CSkinFramePainter;

// One frame description ready to draw: the parsed description, its bitmap, a pattern brush
// per part for tiling, and the caption font.
struct CLoadedSkin {
    WindowSkin skin;
    CGdiObject image;
    SIZE imageSize = {0, 0};
    std::array<CGdiObject, kPartCount> pieces; // kept for the brushes made of them
    std::array<CGdiObject, kPartCount> brushes;
    CGdiObject font;
};

class CFrameSkinManager {
public:
    static constexpr UINT kDisableCommand = 35701;
    static constexpr UINT kSelectCommand = 33840;
    static constexpr UINT kFirstSkinCommand = 35702;
    static constexpr UINT kLastCommand = 35900; // the frame routes 35701..35900 here

    // The program's manager: skins\ beside the program, created on first use.
    static CFrameSkinManager& Instance();

    // Lists the skins below skinsFolder (ending with a separator), reads SkinName, starts
    // watching for destroyed windows on this thread and, when loadStored, loads that skin.
    explicit CFrameSkinManager(TStdStr skinsFolder, bool loadStored = true);
    CFrameSkinManager(const CFrameSkinManager&) = delete;
    CFrameSkinManager& operator=(const CFrameSkinManager&) = delete;
    ~CFrameSkinManager();

    // Loads the skin SkinName names (forced). SkinName is empty while it loads and names
    // the skin again once it has loaded, so a start that fails on it is the last one.
    void LoadStoredSkin();
    // Loads the named skin (empty or unknown: none) and re-skins the attached windows in
    // place; then attaches window when given. Unless forced, the current skin again does
    // nothing. Always true.
    bool Load(const TStdStr& name, HWND window, bool force);
    // Gives a top-level window its painter ("CDialog" for dialogs, else "CMainWnd") and the
    // current skin. Child windows and windows already attached are left alone.
    void Attach(HWND window);
    bool IsAttached(HWND window) const { return attached_.count(window) != 0; }

    const std::vector<TStdStr>& Skins() const { return skins_; }
    const TStdStr& SkinName() const { return skinName_.value; }
    int CurrentIndex() const;
    SkinManifest GetManifest(int index) const;
    TStdStr CommandText(UINT id) const;
    HBITMAP MenuBarWatermark() const { return static_cast<HBITMAP>(watermark_.Get()); }
    // Told after every change of skin, for the menu bar's background.
    void SetSkinChangedHandler(std::function<void()> handler) { skinChanged_ = std::move(handler); }

    // View > Skins: fills the popup once and keeps it. A command (from the menu or from the
    // Select Skins page) moves the popup's mark and loads the skin for the frame.
    void BuildMenu(HMENU popup);
    void OnMenuCommand(UINT id, HWND frame);
    // The Skins popup within a menu bar's menu, or null.
    static HMENU FindMenu(HMENU menuBar);

    // For the painters: the loaded description of a window kind, or null.
    const CLoadedSkin* Find(const char* kind) const;

private:
    void ListSkins();
    bool ReadSkin(const TStdStr& name);
    void OnWindowDestroyed(HWND window);
    void Detach(HWND window);

    TStdStr folder_;
    std::vector<TStdStr> skins_;
    StringSetting skinName_;
    std::map<TStdStr, std::unique_ptr<CLoadedSkin>> windowSkins_;
    std::map<HWND, std::unique_ptr<CSkinFramePainter>> attached_;
    CGdiObject watermark_;
    HMENU menu_ = nullptr; // the frame's View > Skins, owned by the frame
    std::function<void()> skinChanged_;
    friend class CSkinFramePainter;
};

} // namespace tw
