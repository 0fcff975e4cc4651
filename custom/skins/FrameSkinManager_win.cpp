#include "custom/skins/FrameSkinManager_win.h"

#include <algorithm>

#include "custom/skins/SkinFramePainter_win.h"
#include "custom/skins/SkinImages_win.h"
#include "custom/skins/SkinXml_win.h"
#include "framework/win/DialogImpl.h"
#include "framework/win/Firewall.h"
#include "shell/ProgramLocation.h"

namespace tw {
namespace {

const char* const kKinds[] = {"CMainWnd", "CDialog"};

bool SameName(const TStdStr& a, const TStdStr& b)
{
    return a.size() == b.size() && ::lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// The window hook of the user-interface thread through which every manager learns of
// destroyed windows; installed while at least one manager lives.
class CDestroyHook {
public:
    using Handler = std::function<void(HWND)>;

    static void Add(const void* owner, Handler handler)
    {
        State& s = state();
        if (s.handlers.empty())
            s.hook = ::SetWindowsHookExA(WH_CBT, &Proc, nullptr, ::GetCurrentThreadId());
        s.handlers.emplace_back(owner, std::move(handler));
    }
    static void Remove(const void* owner)
    {
        State& s = state();
        s.handlers.erase(
            std::remove_if(s.handlers.begin(), s.handlers.end(), [owner](const auto& h) { return h.first == owner; }),
            s.handlers.end());
        if (s.handlers.empty() && s.hook) {
            ::UnhookWindowsHookEx(s.hook);
            s.hook = nullptr;
        }
    }

private:
    struct State {
        HHOOK hook = nullptr;
        std::vector<std::pair<const void*, Handler>> handlers;
    };
    // Managers live on the user-interface thread, which installs the hook; a plain static
    // outlives the program's manager, whose destruction still removes itself here.
    static State& state()
    {
        static State s;
        return s;
    }
    static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_DESTROYWND) {
            Guarded("skin window hook", 0, [wParam] {
                auto handlers = state().handlers; // a handler may end a manager
                for (const auto& h : handlers)
                    h.second(reinterpret_cast<HWND>(wParam));
                return 0;
            });
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

} // namespace

CFrameSkinManager& CFrameSkinManager::Instance()
{
    // Made without its skin, which is loaded once the object exists: the first use comes
    // inside the main frame's creation, where a fault is swallowed, and a process-wide
    // object left half made there would block every later use (closing the window too).
    static CFrameSkinManager manager(ProgramLocation::Instance().ProgramFolder() + "skins\\", false);
    static bool started = false;
    if (!started) {
        started = true;
        CDialogImpl::SetInitObserver([](HWND dialog) { manager.Attach(dialog); });
        manager.LoadStoredSkin();
    }
    return manager;
}

CFrameSkinManager::CFrameSkinManager(TStdStr skinsFolder, bool loadStored)
    : folder_(std::move(skinsFolder)), skinName_(settings::kConfig, settings::kSkinName, "")
{
    ListSkins();
    skinName_.Load();
    CDestroyHook::Add(this, [this](HWND window) { OnWindowDestroyed(window); });
    if (loadStored)
        LoadStoredSkin();
}

void CFrameSkinManager::LoadStoredSkin()
{
    // The stored choice is taken back until its skin has loaded: a skin that brings the
    // program down while it loads is not tried again at the next start.
    const TStdStr stored = skinName_.value;
    skinName_.value.clear();
    skinName_.Save();
    Load(stored, nullptr, true);
}

CFrameSkinManager::~CFrameSkinManager()
{
    Guarded("skin manager", 0, [this] {
        CDestroyHook::Remove(this);
        while (!attached_.empty())
            Detach(attached_.begin()->first);
        skinName_.Save();
        return 0;
    });
}

void CFrameSkinManager::ListSkins()
{
    WIN32_FIND_DATAA data = {};
    CFindHandle find(::FindFirstFileA((folder_ + "*").c_str(), &data));
    if (!find)
        return;
    do {
        TStdStr name = data.cFileName;
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == "." || name == "..")
            continue;
        DWORD xml = ::GetFileAttributesA((folder_ + name + "\\skin.xml").c_str());
        if (xml != INVALID_FILE_ATTRIBUTES && !(xml & FILE_ATTRIBUTE_DIRECTORY))
            skins_.push_back(name);
    } while (::FindNextFileA(find.Get(), &data));
}

bool CFrameSkinManager::Load(const TStdStr& requested, HWND window, bool force)
{
    // 1. Only a listed skin counts; its listed spelling is the one kept.
    TStdStr name;
    for (const TStdStr& skin : skins_) {
        if (!requested.empty() && SameName(skin, requested))
            name = skin;
    }
    bool reskin = true;
    if (name.empty()) {
        // 2.-3. No skin, and no menu bar picture.
        watermark_.Reset();
        skinName_.value.clear();
        windowSkins_.clear();
    } else if (!force && SameName(name, skinName_.value)) {
        // 4. Already the current skin: its menu bar picture stays.
        reskin = false;
    } else {
        // 2., 5.-7. A skin that cannot be read leaves no skin, and the windows that showed
        // the old one get the standard frame back rather than keep its sizes.
        watermark_.Reset();
        skinName_.value.clear();
        windowSkins_.clear();
        // Named only once read, so that a load that never ends keeps no name to store.
        if (ReadSkin(name))
            skinName_.value = name;
    }
    skinName_.Save();
    // 8. Every attached window follows in place.
    if (reskin) {
        for (auto& entry : attached_)
            entry.second->Apply();
    }
    if (skinChanged_)
        skinChanged_();
    // 9.
    if (window)
        Attach(window);
    return true;
}

bool CFrameSkinManager::ReadSkin(const TStdStr& name)
{
    TStdStr skinFolder = folder_ + name + "\\";
    std::optional<SkinElement> root = ReadSkinXml(skinFolder + "skin.xml");
    if (!root)
        return false;
    for (const char* kind : kKinds) {
        std::optional<WindowSkin> skin = ParseWindowSkin(*root, kind);
        if (skin)
            windowSkins_[kind] = PrepareSkin(std::move(*skin), skinFolder);
    }
    TStdStr watermark = ParseMenuBarWatermark(*root);
    if (!watermark.empty())
        watermark_.Reset(LoadSkinBitmap(skinFolder + watermark));
    return true;
}

void CFrameSkinManager::Attach(HWND window)
{
    if (!window || !::IsWindow(window) || attached_.count(window) || (::GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
        return;
    char className[16] = {};
    ::GetClassNameA(window, className, sizeof(className));
    const char* kind = TStdStr(className) == "#32770" ? "CDialog" : "CMainWnd";
    auto painter = std::make_unique<CSkinFramePainter>(*this, window, kind);
    if (!painter->Install())
        return;
    CSkinFramePainter& installed = *painter;
    attached_[window] = std::move(painter);
    installed.Apply(true);
}

void CFrameSkinManager::OnWindowDestroyed(HWND window)
{
    if (attached_.count(window))
        Detach(window);
}

void CFrameSkinManager::Detach(HWND window)
{
    auto it = attached_.find(window);
    if (it == attached_.end())
        return;
    std::unique_ptr<CSkinFramePainter> painter = std::move(it->second);
    attached_.erase(it);
    painter->Remove();
}

const CLoadedSkin* CFrameSkinManager::Find(const char* kind) const
{
    auto it = windowSkins_.find(kind);
    return it == windowSkins_.end() ? nullptr : it->second.get();
}

int CFrameSkinManager::CurrentIndex() const
{
    for (size_t i = 0; i < skins_.size(); ++i) {
        if (!skinName_.value.empty() && SameName(skins_[i], skinName_.value))
            return static_cast<int>(i);
    }
    return -1;
}

SkinManifest CFrameSkinManager::GetManifest(int index) const
{
    if (index < 0 || index >= static_cast<int>(skins_.size()))
        return SkinManifest();
    std::optional<SkinElement> root = ReadSkinXml(folder_ + skins_[index] + "\\skin.xml");
    return root ? ParseSkinManifest(*root) : SkinManifest();
}

TStdStr CFrameSkinManager::CommandText(UINT id) const
{
    if (id < kFirstSkinCommand || id - kFirstSkinCommand >= skins_.size())
        return TStdStr();
    int index = static_cast<int>(id - kFirstSkinCommand);
    return skins_[index] + " - " + GetManifest(index).description;
}

} // namespace tw
