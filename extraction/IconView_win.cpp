#include "extraction/IconView_win.h"

#include "extraction/ProcessLock.h"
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

void CIconView::Refresh()
{
    if (!Hwnd())
        return;
    const int n = static_cast<int>(list_.size());
    if (n != ItemCount()) {
        ::SendMessageA(Hwnd(), LVM_SETITEMCOUNT, n, 0);
        // A virtual list places its icons only when asked to arrange them.
        ::SendMessageA(Hwnd(), LVM_ARRANGE, LVA_DEFAULT, 0);
        // A scan leaves the view where the user put it: following the newest items made the
        // icons of every screen passed on the way, most of the scan's time.
        if (n > 0 && !IsBusy())
            ::SendMessageA(Hwnd(), LVM_ENSUREVISIBLE, n - 1, FALSE);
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
    const int index = static_cast<int>(::SendMessageA(Hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (index < 0 || static_cast<std::size_t>(index) >= list_.size())
        return TStdStr();
    return CIconFileTable::Instance().Get(list_[index].fileIndex);
}

bool CIconView::HasSelection() const
{
    return Hwnd() && ::SendMessageA(Hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) >= 0;
}

}  // namespace tw
