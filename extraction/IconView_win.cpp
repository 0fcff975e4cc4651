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
                        LVS_NOCOLUMNHEADER;
    HWND hwnd = ::CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", style, 0, 0, 0, 0, parent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleA(nullptr),
                                  nullptr);
    if (!Attach(hwnd))
        return nullptr;
    imageList_.Reset(ImageList_Create(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON),
                                      ILC_COLOR32 | ILC_MASK, 1, 1));
    ::SendMessageA(Hwnd(), LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(imageList_.Get()));
    return Hwnd();
}

int CIconView::ItemCount() const
{
    return Hwnd() ? static_cast<int>(::SendMessageA(Hwnd(), LVM_GETITEMCOUNT, 0, 0)) : 0;
}

void CIconView::Clear()
{
    items_.clear();
    labels_.clear();
    CIconFileTable::Instance().Clear();
    if (imageList_)
        ImageList_RemoveAll(imageList_.Get());
    if (Hwnd()) {
        ::SendMessageA(Hwnd(), LVM_DELETEALLITEMS, 0, 0);
        ShowNoIcons();
    }
    if (strip_)
        strip_->Clear();
}

bool CIconView::AddFile(const TStdStr& path, ColourClassMask mask)
{
    return Hwnd() && AddFile(CFileIconInfo(path), mask);
}

bool CIconView::AddFile(const CFileIconInfo& file, ColourClassMask mask)
{
    if (!Hwnd() || file.GetGroupCount() <= 0)
        return false;
    AddToImageList(file, imageList_.Get(), items_, mask);
    for (std::size_t i = labels_.size(); i < items_.size(); ++i)
        labels_.push_back(file.GetGroupName(items_[i].groupIndex));
    Refresh();
    return true;
}

void CIconView::Refresh()
{
    if (!Hwnd())
        return;
    ::SendMessageA(Hwnd(), WM_SETREDRAW, FALSE, 0);
    // Redrawing resumes whatever happens on the way.
    struct CResumeRedraw {
        HWND hwnd;
        ~CResumeRedraw()
        {
            ::SendMessageA(hwnd, WM_SETREDRAW, TRUE, 0);
            ::InvalidateRect(hwnd, nullptr, TRUE);
        }
    } resume{Hwnd()};

    const int old = ItemCount();
    const int n = static_cast<int>(items_.size());
    ::SendMessageA(Hwnd(), LVM_SETITEMCOUNT, n, 0);
    for (int i = old; i < n; ++i) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = i;
        item.pszText = LPSTR_TEXTCALLBACKA;
        item.iImage = I_IMAGECALLBACK;
        ::SendMessageA(Hwnd(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    if (n > 0)
        ::SendMessageA(Hwnd(), LVM_ENSUREVISIBLE, n - 1, FALSE);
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
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size())
        return TStdStr();
    return CIconFileTable::Instance().Get(items_[index].fileIndex);
}

bool CIconView::HasSelection() const
{
    return Hwnd() && ::SendMessageA(Hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) >= 0;
}

}  // namespace tw
