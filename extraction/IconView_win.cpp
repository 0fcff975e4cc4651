#include "extraction/IconView_win.h"

#include <unordered_map>

#include "extraction/ProcessLock.h"
#include "framework/core/FormatText.h"
#include "framework/core/Translation.h"
#include "icon_engine/win/IconRender_win.h"

namespace tw {

void CIconView::Connect(CStatusBar* statusBar, CImageStrip* strip)
{
    statusBar_ = statusBar;
    strip_ = strip;
}

HWND CIconView::Create(HWND parent, UINT id)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS |
                        LVS_NOCOLUMNHEADER | LVS_OWNERDATA;
    HWND hwnd = ::CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", style, 0, 0, 0, 0, parent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleA(nullptr),
                                  nullptr);
    if (!Attach(hwnd))
        return nullptr;
    cache_.Create(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
    ::SendMessageA(Hwnd(), LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(cache_.ImageList()));
    return Hwnd();
}

int CIconView::ItemCount() const
{
    return Hwnd() ? static_cast<int>(::SendMessageA(Hwnd(), LVM_GETITEMCOUNT, 0, 0)) : 0;
}

void CIconView::Clear()
{
    list_.Clear();
    cache_.Clear();
    CIconFileTable::Instance().Clear();
    if (Hwnd()) {
        ::SendMessageA(Hwnd(), LVM_DELETEALLITEMS, 0, 0);
        ShowNoIcons();
    }
    if (strip_)
        strip_->Clear();
}

bool CIconView::AddFile(const TStdStr& path, ColourClassMask mask)
{
    if (!AppendFile(path, mask))
        return false;
    Refresh();
    return true;
}

bool CIconView::AddFile(const CFileIconInfo& file, ColourClassMask mask)
{
    if (!Append(std::make_shared<const CFileIconInfo>(file), mask))
        return false;
    Refresh();
    return true;
}

bool CIconView::AppendFile(const TStdStr& path, ColourClassMask mask)
{
    return Hwnd() && Append(std::make_shared<const CFileIconInfo>(path), mask);
}

bool CIconView::Append(std::shared_ptr<const CFileIconInfo> file, ColourClassMask mask)
{
    if (!Hwnd())
        return false;
    // One open of the file for the group list and every group, as the command line reads it.
    const CGroupSource source(std::move(file));
    if (source.Count() <= 0)
        return false;
    const std::uint32_t fileIndex = CIconFileTable::Instance().Add(source.Info().GetPath());
    if (list_.AddGroups(source, fileIndex, mask) > 0)
        cache_.KeepInfo(fileIndex, source.SharedInfo());
    return true;
}

void CIconView::ChooseRows()
{
    if (!Choosing())
        return;
    // The file table hands out copies; each path is taken once and held while choosing.
    std::unordered_map<std::uint32_t, TStdStr> paths;
    shown_.Choose(list_.size(),
                  [&](std::size_t i) {
                      const SIconRecord& record = list_[i];
                      auto found = paths.find(record.fileIndex);
                      if (found == paths.end())
                          found = paths.emplace(record.fileIndex, CIconFileTable::Instance().Get(record.fileIndex)).first;
                      return SListedGroup{record.summary, record.label, found->second};
                  },
                  options_);
}

void CIconView::SetShowOptions(const SShowOptions& options)
{
    const std::vector<std::size_t> before = ShownRows();
    const int selectedRow = Hwnd() ? SelectedRow() : -1;
    const std::size_t selected = selectedRow >= 0 ? RecordOf(selectedRow) : list_.size();
    options_ = options;
    ChooseRows();
    if (!Hwnd())
        return;
    if (ShownRows() == before) {
        // A keystroke that keeps the same rows (most of them, while a word is typed) costs
        // no repaint: painting a screen of icons is most of what a change costs.
        ShowCountText(-1);
        return;
    }
    // The group selected stays selected when it is still shown, in whatever row it is now;
    // otherwise nothing is, and the image strip no longer shows a group the view does not.
    if (selectedRow >= 0) {
        LVITEMA none = {};
        none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(Hwnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    }
    ::SendMessageA(Hwnd(), LVM_SETITEMCOUNT, static_cast<WPARAM>(RowCount()), 0);
    ::SendMessageA(Hwnd(), LVM_ARRANGE, LVA_DEFAULT, 0);
    ::InvalidateRect(Hwnd(), nullptr, TRUE);
    const int after = selected < list_.size() ? RowOf(selected) : -1;
    if (after >= 0)
        SelectItem(after);
    else if (selectedRow >= 0 && strip_)
        strip_->Clear();
    // After a change of choice the count pane says how many are shown, selection or not.
    ShowCountText(-1);
}

std::vector<std::size_t> CIconView::ShownRows() const
{
    // Each row's record and, with distinct icons, its number of copies, which its label shows.
    std::vector<std::size_t> rows;
    const std::size_t n = RowCount();
    rows.reserve(options_.distinct ? 2 * n : n);
    for (std::size_t row = 0; row < n; ++row) {
        rows.push_back(RecordOf(static_cast<int>(row)));
        if (options_.distinct)
            rows.push_back(shown_.Row(row).Copies());
    }
    return rows;
}

int CIconView::RowOf(std::size_t record) const
{
    const std::size_t rows = RowCount();
    for (std::size_t row = 0; row < rows; ++row) {
        if (RecordOf(static_cast<int>(row)) == record)
            return static_cast<int>(row);
    }
    return -1;
}

int CIconView::SelectedRow() const
{
    const int row = static_cast<int>(::SendMessageA(Hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return row >= 0 && static_cast<std::size_t>(row) < RowCount() ? row : -1;
}

std::size_t CIconView::SelectedCopies() const
{
    const int row = Hwnd() && options_.distinct ? SelectedRow() : -1;
    return row >= 0 ? shown_.Row(static_cast<std::size_t>(row)).Copies() : 0;
}

std::vector<TStdStr> CIconView::SelectedOtherFiles() const
{
    if (SelectedCopies() <= 1)
        return {};
    const CShownGroups::SRow& row = shown_.Row(static_cast<std::size_t>(SelectedRow()));
    return OtherFiles(row, [this](std::size_t record) { return CIconFileTable::Instance().Get(list_[record].fileIndex); });
}

std::size_t CIconView::RecordOf(int row) const
{
    return Choosing() ? shown_.Row(static_cast<std::size_t>(row)).first : static_cast<std::size_t>(row);
}

TStdStr CIconView::RowLabel(int row) const
{
    const TStdStr& label = list_[RecordOf(row)].label;
    if (!options_.distinct)
        return label;
    const std::size_t copies = shown_.Row(static_cast<std::size_t>(row)).Copies();
    return copies > 1 ? FormatText(Translate("%1% (\xD7" "%2%)"), label, static_cast<unsigned>(copies)) : label;
}

std::vector<IconItemRef> CIconView::ShownItems() const
{
    std::vector<IconItemRef> items;
    const int n = static_cast<int>(RowCount());
    items.reserve(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row)
        items.push_back(list_[RecordOf(row)]);
    return items;
}

void CIconView::Refresh()
{
    if (!Hwnd())
        return;
    ChooseRows();
    const int n = static_cast<int>(RowCount());
    if (n != ItemCount()) {
        ::SendMessageA(Hwnd(), LVM_SETITEMCOUNT, n, 0);
        // A virtual list places its icons only when asked to arrange them.
        ::SendMessageA(Hwnd(), LVM_ARRANGE, LVA_DEFAULT, 0);
        // A scan leaves the view where the user put it: following the newest items made the
        // icons of every screen passed on the way, most of the scan's time.
        if (n > 0 && !IsBusy())
            ::SendMessageA(Hwnd(), LVM_ENSUREVISIBLE, n - 1, FALSE);
    } else if (options_.distinct) {
        // The same rows may have gained copies: their labels say how many.
        ::InvalidateRect(Hwnd(), nullptr, FALSE);
    }
    ShowCountText(-1);
}

void CIconView::SelectItem(int index)
{
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(Hwnd(), LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
    ::SendMessageA(Hwnd(), LVM_ENSUREVISIBLE, index, FALSE);
}

TStdStr CIconView::FirstSelectedPath() const
{
    if (!Hwnd())
        return TStdStr();
    const int index = SelectedRow();
    if (index < 0)
        return TStdStr();
    return CIconFileTable::Instance().Get(list_[RecordOf(index)].fileIndex);
}

bool CIconView::HasSelection() const
{
    return Hwnd() && ::SendMessageA(Hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) >= 0;
}

}  // namespace tw
