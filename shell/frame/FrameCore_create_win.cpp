// The base part of creating and destroying the frame: panes and splitters, the saved band
// layout, the lock, the pane flags, the recent files; and what is saved when the window
// goes.
#include "shell/frame/FrameCore.h"

#include <string>

#include "framework/core/Translation.h"
#include "framework/win/StringResources.h"
#include "resources/resource.h"
#include "shell/log/DiagnosticLog.h"
#include "shell/settings/AppSettings.h"
#include "shell/frame/FrameLinks.h"
#include "shell/frame/FrameRecords.h"

namespace tw {
namespace {

const UINT kStartUpdateCheck = WM_APP + 0x1D;
const int kMinInformationPane = 64;  // header and tab row, when the page is no list box
const int kMinIconView = 30;         // when the pane is no list view
const std::uint32_t kNoHeight = 0xFFFFFFFF;

std::string BandValueName(int index)
{
    return std::string(settings::kBandPrefix) + std::to_string(index);
}

template <typename Pane>
void FillWithPlaceholder(std::unique_ptr<IFramePane>& pane)
{
    if (!pane)
        pane = std::make_unique<Pane>();
}

}  // namespace

bool CFrameCore::CreatePanes()
{
    InstallExtractionPanes();
    FillWithPlaceholder<CPlaceholderPane>(panes_.explorer);
    FillWithPlaceholder<CPlaceholderPane>(panes_.iconView);
    FillWithPlaceholder<CPlaceholderPane>(panes_.imageStrip);

    // 1. Splitters and panes; the horizontal splitter takes its position at once.
    if (!vertical_.Create(Hwnd()))
        return false;
    // However wide a stored explorer pane, the icon view keeps room for a column of icons.
    vertical_.SetMinPaneSize(CSplitter::kRight, 120);
    explorerContainer_.Create(vertical_.Hwnd(), Translate(LoadResourceString(IDS_EXPLORER_TITLE)));
    explorerContainer_.SetClient(panes_.explorer->CreatePane(explorerContainer_.Hwnd()));
    horizontal_.Create(vertical_.Hwnd());
    // The icon view is where the user works: it takes every pixel the window gains, and the
    // information pane keeps the height it was given (at first its least, one row of images).
    horizontal_.SetGrowingPane(CSplitter::kTop);
    HWND iconView = panes_.iconView->CreatePane(horizontal_.Hwnd());
    horizontal_.SetMinPaneSize(CSplitter::kTop, IconViewMinHeight());
    informationContainer_.Create(horizontal_.Hwnd(), TStdStr());
    informationTabs_.Create(informationContainer_.Hwnd());
    informationContainer_.SetClient(informationTabs_.Hwnd());
    HWND strip = panes_.imageStrip->CreatePane(informationTabs_.Hwnd());
    informationTabs_.AddPage(strip, Translate(LoadResourceString(IDS_ICON_PAGE_TITLE)));
    vertical_.SetPanes(explorerContainer_.Hwnd(), horizontal_.Hwnd());
    horizontal_.SetPanes(iconView, informationContainer_.Hwnd());
    horizontal_.SetMinPaneSize(CSplitter::kBottom, InformationPaneMinHeight());
    RestoreInformationHeight();

    // 2. The saved band layout, then the lock.
    RestoreBands();
    ApplyToolbarLock();

    // 3. State entries of the panes and the commands on icons.
    states_.Register(ID_PANE_EXPLORER, kUiMenu);
    states_.Register(ID_PANE_INFORMATION, kUiMenu);
    states_.Register(ID_LOCATE, kUiMenu | kUiToolbar);
    states_.Register(ID_EXPORT, kUiMenu | kUiToolbar);
    states_.Register(ID_EXPORT_ALL, kUiMenu);
    states_.Register(ID_EXPORT_ALL_PNG, kUiMenu);
    states_.Register(ID_SAVE_IMAGE, kUiMenu);
    states_.Register(ID_COPY_TO_CLIPBOARD, kUiMenu | kUiToolbar);
    states_.Register(ID_VIEW_DISTINCT_ICONS, kUiMenu | kUiToolbar);
    states_.Register(ID_VIEW_SEARCH, kUiMenu);
    states_.Register(ID_VIEW_FIND_BAR, kUiMenu);
    states_.Register(ID_OTHER_FILES, kUiMenu);
    LoadFindChoice();

    // 4. Hidden panes.
    ApplyViewFlags();

    // 5. Title: "Tarnwick v1.9".
    TStdStr title = TStdStr(product::kName) + " " + product::kVersionText;
    ::SetWindowTextA(Hwnd(), title.c_str());

    // 6. Recent files.
    AttachRecentFiles(FrameMenu());

    // 7. The automatic update check, unless the user turned it off.
    if (!(AppSettings::Instance().sysFlags & AppSettings::kNoUpdateCheck))
        ::PostMessageA(Hwnd(), kStartUpdateCheck, 0, 0);

    ShowNoIcons();
    UpdateLayout();
    UpdateCommandStates();
    return true;
}

int CFrameCore::IconViewMinHeight() const
{
    // One whole row of icons with both lines of their labels, inside the view's edges.
    HWND view = panes_.iconView ? panes_.iconView->Window() : nullptr;
    const int row = view ? HIWORD(::SendMessageA(view, LVM_GETITEMSPACING, FALSE, 0)) : 0;
    if (row <= 0)
        return kMinIconView;
    RECT rect = {};
    ::AdjustWindowRectEx(&rect, static_cast<DWORD>(::GetWindowLongA(view, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongA(view, GWL_EXSTYLE)));
    return row + static_cast<int>(rect.bottom - rect.top);
}

int CFrameCore::InformationPaneMinHeight() const
{
    // However far the splitter goes, the page keeps one whole row of its cells in view:
    // the row, the page's edges and scroll bar, the tab row, the pane's header and edges.
    HWND page = panes_.imageStrip ? panes_.imageStrip->Window() : nullptr;
    LRESULT row = page ? ::SendMessageA(page, LB_GETITEMHEIGHT, 0, 0) : LB_ERR;
    if (row == LB_ERR || row <= 0)
        return kMinInformationPane;
    auto frameOf = [](HWND hwnd) {
        RECT rect = {};
        ::AdjustWindowRectEx(&rect, static_cast<DWORD>(::GetWindowLongA(hwnd, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(::GetWindowLongA(hwnd, GWL_EXSTYLE)));
        return static_cast<int>(rect.bottom - rect.top);
    };
    int height = static_cast<int>(row) + frameOf(page);
    if (::GetWindowLongA(page, GWL_STYLE) & WS_HSCROLL)
        height += ::GetSystemMetrics(SM_CYHSCROLL);
    RECT tabs = {0, 0, 200, height};
    ::SendMessageA(informationTabs_.TabControl(), TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&tabs));
    height = tabs.bottom - tabs.top;
    return height + informationContainer_.HeaderHeight() + frameOf(informationContainer_.Hwnd());
}

void CFrameCore::RestoreInformationHeight()
{
    // "MainPane" holds the information pane's height as the user left it: the icon view's
    // offset from the top would hand a maximised window's extra rows to the image strip.
    // Until the user has one, the pane starts at its least, one row of images.
    SettingsStore* store = SettingsStore::Instance();
    const bool kept = store && store->GetInt(settings::kSettings, settings::kMainPane, kNoHeight) != kNoHeight;
    horizontal_.SetSecondPaneSize(kept ? AppSettings::Instance().mainPane : 0);
}

void CFrameCore::ApplyViewFlags()
{
    SettingsStore* store = SettingsStore::Instance();
    std::uint32_t flags =
        store ? store->GetInt(settings::kSettings, settings::kViewFlags, settings::kViewFlagsDefault) : 0;
    if (flags & frame::kInformationHidden)
        horizontal_.SetSinglePane(CSplitter::kTop);
    if (flags & frame::kExplorerHidden)
        vertical_.SetSinglePane(CSplitter::kRight);
}

void CFrameCore::AttachRecentFiles(HMENU menu)
{
    HMENU first = menu ? ::GetSubMenu(menu, 0) : nullptr;
    int count = first ? ::GetMenuItemCount(first) : 0;
    HMENU popup = count >= 3 ? ::GetSubMenu(first, count - 3) : nullptr;
    if (!popup)
        return;
    recentFiles_.AttachMenu(popup);
    recentFiles_.SetMaxEntries(frame::kRecentFilesMax);
    recentFiles_.Load();
}

void CFrameCore::RestoreBands()
{
    SettingsStore* store = SettingsStore::Instance();
    if (!store || !rebar_.IsWindow())
        return;
    int count = rebar_.BandCount();
    for (int i = 0; i < count; ++i) {
        std::vector<std::uint8_t> value;
        if (!store->GetBinary(settings::kSettings, BandValueName(i).c_str(), value))
            continue;
        std::optional<frame::BandRecord> record = frame::ParseBandRecord(value);
        // A record of a band this frame does not have would rename another band.
        int at = record ? rebar_.IdToIndex(record->id) : -1;
        if (at < 0)
            continue;
        // The chevron belongs to the band, not to a layout saved before it had one; read
        // before the move, which gives the old index to another band.
        UINT chevron = rebar_.BandStyle(at) & RBBS_USECHEVRON;
        if (at != i)
            ::SendMessageA(rebar_.Hwnd(), RB_MOVEBAND, at, i);
        UINT style = (record->style & ~static_cast<UINT>(RBBS_USECHEVRON)) | chevron;
        // The menu bar has no menu item to bring it back: it is never restored hidden.
        if (record->id == IDW_BAND_MENU)
            style &= ~static_cast<UINT>(RBBS_HIDDEN);
        REBARBANDINFOA band = {};
        band.cbSize = frame::kBandRecordSize;
        band.fMask = frame::kBandRecordMask;
        band.fStyle = style;
        band.clrFore = record->foreground;
        band.clrBack = record->background;
        band.cx = static_cast<UINT>(record->width);
        band.wID = record->id;
        band.cxIdeal = static_cast<UINT>(record->idealWidth);
        ::SendMessageA(rebar_.Hwnd(), RB_SETBANDINFOA, i, reinterpret_cast<LPARAM>(&band));
        // The hidden style alone leaves the band's child on screen.
        ::SendMessageA(rebar_.Hwnd(), RB_SHOWBAND, i, (style & RBBS_HIDDEN) ? FALSE : TRUE);
    }
}

void CFrameCore::SaveBands() const
{
    SettingsStore* store = SettingsStore::Instance();
    if (!store)
        return;
    int count = rebar_.BandCount();
    for (int i = 0; i < count; ++i) {
        REBARBANDINFOA band = {};
        band.cbSize = frame::kBandRecordSize;
        band.fMask = frame::kBandRecordMask;
        if (!::SendMessageA(rebar_.Hwnd(), RB_GETBANDINFOA, i, reinterpret_cast<LPARAM>(&band)))
            continue;
        frame::BandRecord record;
        record.style = band.fStyle;
        record.foreground = band.clrFore;
        record.background = band.clrBack;
        record.width = static_cast<std::int32_t>(band.cx);
        record.id = band.wID;
        record.idealWidth = static_cast<std::int32_t>(band.cxIdeal);
        store->SetBinary(settings::kSettings, BandValueName(i).c_str(), frame::SerializeBandRecord(record));
    }
}

void CFrameCore::ApplyToolbarLock()
{
    bool locked = IsToolbarLocked();
    int count = rebar_.BandCount();
    for (int i = 0; i < count; ++i) {
        UINT style = rebar_.BandStyle(i);
        // Sent once with the gripper forced, so that the rebar measures the band again.
        rebar_.SetBandStyle(i, style | RBBS_GRIPPERALWAYS);
        if (locked)
            style = (style | RBBS_NOGRIPPER) & ~static_cast<UINT>(RBBS_GRIPPERALWAYS);
        else
            style = (style & ~static_cast<UINT>(RBBS_NOGRIPPER)) | RBBS_GRIPPERALWAYS;
        rebar_.SetBandStyle(i, style);
    }
    UpdateLayout();
}

void CFrameCore::SaveOnDestroy()
{
    // 1. The placement keeper has saved the placement already: it runs first.
    // 2. Splitter positions, once the first paint placed them.
    AppSettings& settings = AppSettings::Instance();
    if (firstPaintDone_) {
        settings.folderPane = vertical_.Position();
        settings.mainPane = horizontal_.SecondPaneSize();
    }
    // 3. The folder selected in the explorer tree.
    TStdStr folder = panes_.explorer ? panes_.explorer->SelectedFolder() : TStdStr();
    if (!folder.empty())
        settings.startPath = folder;
    // 4. Toolbar style, button order, band layout.
    if (rebar_.IsWindow()) {
        toolbar_.SaveSettings();
        SaveBands();
    }
    // 5. Recent files.
    if (recentFiles_.Menu())
        recentFiles_.Save();
    // 6. What the icon view is chosen by.
    SaveFindChoice();
}

void CFrameCore::SaveForSessionEnd()
{
    // The placement keeper has saved the placement already: it runs first.
    SaveOnDestroy();
    if (SettingsStore* store = SettingsStore::Instance())
        AppSettings::Instance().Save(store);
    DiagnosticLog::Instance().Flush();
}

HWND CFrameCore::CreateToolsToolbar()
{
    toolsToolbar_ = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | TBSTYLE_FLAT |
                                          TBSTYLE_TOOLTIPS | TBSTYLE_TRANSPARENT | CCS_NODIVIDER | CCS_NORESIZE |
                                          CCS_NOPARENTALIGN,
                                      0, 0, 40, 22, Hwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDW_TOOLS_BAR)),
                                      ::GetModuleHandleA(nullptr), nullptr);
    if (toolsToolbar_)
        ::SendMessageA(toolsToolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    return toolsToolbar_;
}

}  // namespace tw
