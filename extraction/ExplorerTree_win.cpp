// The explorer tree's structure: the root, expanding and collapsing, selecting by item
// path, Locate, and what a selection sets off.
#include "extraction/ExplorerTree_win.h"

#include "extraction/ExplorerPaths.h"
#include "extraction/PathProbe.h"
#include "framework/win/Reflect_win.h"

namespace tw {
namespace {

// The keyboard-settle timer. It is killed on every selection change, in Locate and on WM_DESTROY,
// so at most one extraction is ever pending.
constexpr UINT_PTR kSettleTimer = 1;
// Each enumerated child starts its attributes request from this value. Because the value is
// nonzero, IncludeItem always asks the shell, even when the filter is 0.
constexpr ULONG kDisplayAttributes = 0x800FC000;  // SFGAO_HASSUBFOLDER and the display bits

// The wait cursor for as long as the shell is being asked.
class CWaitCursor {
public:
    // The destructor restores whatever cursor SetCursor replaced, so every early return in
    // FillChildren and ExtractSelection puts the old cursor back.
    CWaitCursor() : old_(::SetCursor(::LoadCursorA(nullptr, IDC_WAIT))) {}
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor() { ::SetCursor(old_); }

private:
    HCURSOR old_;
};

// The sort callback for TVM_SORTCHILDRENCB. The third argument is the folder that enumerated the
// children, not each item's own parentFolder. A missing item compares as equal.
int CALLBACK CompareItems(LPARAM first, LPARAM second, LPARAM folder)
{
    const auto* a = reinterpret_cast<const ExplorerItemData*>(first);
    const auto* b = reinterpret_cast<const ExplorerItemData*>(second);
    if (!a || !b)
        return 0;
    return CompareChildren(reinterpret_cast<IShellFolder*>(folder), a->relativePath.Get(), b->relativePath.Get());
}

}  // namespace

HWND CExplorerTree::Create(HWND parent, UINT id)
{
    HWND hwnd = ::CreateWindowExA(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "", kStyle, 0, 0, 0, 0, parent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleA(nullptr),
                                  nullptr);
    if (!Attach(hwnd))
        return nullptr;
    // The system's small-icon list is shared by every program; the tree only borrows it.
    SHFILEINFOA info = {};
    // With SHGFI_SYSICONINDEX the return value is the system image list's handle. The icon indexes
    // that OnGetDispInfo reports point into this list.
    auto images = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoA("C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    ::SendMessageA(Hwnd(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    return Hwnd();
}

void CExplorerTree::Initialise(const TStdStr& startPath)
{
    // The filter is set before SetRoot because SetRoot expands the root, and filling the children
    // reads filter_.
    filter_ = kDefaultFilter;
    if (!SetRoot(CSIDL_DRIVES))
        return;
    const TStdStr folder = NearestExistingFolder(startPath, FolderExists);
    const CItemIdList path = ParseShellPath(folder);
    // An empty or unparsable start folder gives a null path, and SetRoot's selection of the root
    // then stands.
    if (path && SelectItemPath(path.Get()))
        ::SendMessageA(Hwnd(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(SelectedItem()));
}

bool CExplorerTree::SetRoot(int specialFolder)
{
    CItemIdList rootPath;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, specialFolder, rootPath.Out())) || !rootPath)
        return false;
    CShellFolder desktop = DesktopFolder();
    if (!desktop)
        return false;
    CShellFolder rootFolder;
    ULONG attributes = SFGAO_HASSUBFOLDER;
    // An empty ID list is the desktop itself, which is used as it is rather than bound to.
    if (IsEmptyIdList(rootPath.Get())) {
        rootFolder = std::move(desktop);
    } else {
        if (FAILED(desktop.Get()->BindToObject(rootPath.Get(), nullptr, IID_IShellFolder,
                                               reinterpret_cast<void**>(rootFolder.Out()))))
            return false;
        attributes = SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR;
        LPCITEMIDLIST items[] = {rootPath.Get()};
        desktop.Get()->GetAttributesOf(1, items, &attributes);
    }
    ::SendMessageA(Hwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    // The root's parentFolder is the root folder itself, and it has no relativePath. FillChildren
    // relies on this and shares that folder instead of binding. OnGetDispInfo falls back to the
    // absolute path for the root's name.
    auto* data = new ExplorerItemData{std::move(rootFolder), std::move(rootPath), CItemIdList(), attributes};
    HTREEITEM root = InsertItem(TVI_ROOT, data);
    if (!root)
        return false;
    ::SendMessageA(Hwnd(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
    ::SendMessageA(Hwnd(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    return true;
}

HTREEITEM CExplorerTree::InsertItem(HTREEITEM parent, ExplorerItemData* data)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    TVITEMA& item = insert.item;
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM | TVIF_STATE;
    item.pszText = LPSTR_TEXTCALLBACKA;
    item.iImage = I_IMAGECALLBACK;
    item.iSelectedImage = I_IMAGECALLBACK;
    // A folder gets an expand button before it is enumerated. Its children are only listed when
    // OnItemExpanding fills them.
    item.cChildren = (data->attributes & (SFGAO_FOLDER | SFGAO_HASSUBFOLDER)) ? 1 : 0;
    item.stateMask = TVIS_OVERLAYMASK;
    // An item that is both a share and a link gets the share overlay.
    if (data->attributes & SFGAO_SHARE)
        item.state = INDEXTOOVERLAYMASK(1);
    else if (data->attributes & SFGAO_LINK)
        item.state = INDEXTOOVERLAYMASK(2);
    item.lParam = reinterpret_cast<LPARAM>(data);
    auto result =
        reinterpret_cast<HTREEITEM>(::SendMessageA(Hwnd(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    // The data belongs to the item only once it is inserted; on failure it is deleted here, so
    // callers never free it.
    if (!result)
        delete data;
    return result;
}

ExplorerItemData* CExplorerTree::ItemData(HTREEITEM item) const
{
    if (!item)
        return nullptr;
    TVITEMA query = {};
    query.mask = TVIF_PARAM | TVIF_HANDLE;
    query.hItem = item;
    if (!::SendMessageA(Hwnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query)))
        return nullptr;
    return DataOf(query.lParam);
}

HTREEITEM CExplorerTree::NextItemOf(HTREEITEM item, UINT how) const
{
    return reinterpret_cast<HTREEITEM>(::SendMessageA(Hwnd(), TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
}

HTREEITEM CExplorerTree::SelectedItem() const
{
    return Hwnd() ? NextItemOf(nullptr, TVGN_CARET) : nullptr;
}

void CExplorerTree::OnItemExpanding(const NMTREEVIEWA& change)
{
    ExplorerItemData* data = DataOf(change.itemNew.lParam);
    // Collapsing with TVE_COLLAPSERESET from inside the notification raises TVN_ITEMEXPANDINGA
    // again. collapsing_ stops that nested call from repeating the reset. The removed children's
    // data is freed through TVN_DELETEITEMA.
    if (change.action & TVE_COLLAPSE) {
        // The children go with the collapse, so the next expansion lists the folder afresh.
        if (!collapsing_) {
            collapsing_ = true;
            ::SendMessageA(Hwnd(), TVM_EXPAND, TVE_COLLAPSE | TVE_COLLAPSERESET,
                           reinterpret_cast<LPARAM>(change.itemNew.hItem));
            collapsing_ = false;
        }
        return;
    }
    // Children are filled only when the item has none. That is the case on the first expansion and
    // after every collapse reset.
    if ((change.action & TVE_EXPAND) && data && !NextItemOf(change.itemNew.hItem, TVGN_CHILD))
        FillChildren(change.itemNew.hItem, *data);
}

void CExplorerTree::FillChildren(HTREEITEM item, const ExplorerItemData& data)
{
    CWaitCursor wait;
    CShellFolder folder;
    if (data.relativePath) {
        if (FAILED(data.parentFolder.Get()->BindToObject(data.relativePath.Get(), nullptr, IID_IShellFolder,
                                                         reinterpret_cast<void**>(folder.Out()))))
            return;
    } else {
        folder = ShareFolder(data.parentFolder.Get());
    }
    if (!folder)
        return;
    SHCONTF flags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;
    if (filter_ & kFilterIncludeHidden)
        flags |= SHCONTF_INCLUDEHIDDEN;
    IEnumIDList* children = nullptr;
    // S_FALSE means there is nothing to list, so only S_OK goes on.
    if (folder.Get()->EnumObjects(nullptr, flags, &children) != S_OK || !children)
        return;

    ::SendMessageA(Hwnd(), WM_SETREDRAW, FALSE, 0);
    LPITEMIDLIST child = nullptr;
    ULONG fetched = 0;
    while (children->Next(1, &child, &fetched) == S_OK && child) {
        CItemIdList relative(child);
        ULONG attributes = kDisplayAttributes;
        if (!IncludeItem(folder.Get(), relative.Get(), attributes))
            continue;
        // The child's path from the desktop is the parent's absolute path followed by the child's
        // relative element. Every child shares the enumerating folder as its parentFolder.
        CItemIdList absolute = JoinIdLists(data.absolutePath.Get(), relative.Get());
        InsertItem(item, new ExplorerItemData{ShareFolder(folder.Get()), std::move(absolute), std::move(relative),
                                              attributes});
    }
    children->Release();

    TVSORTCB sort = {item, CompareItems, reinterpret_cast<LPARAM>(folder.Get())};
    ::SendMessageA(Hwnd(), TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
    ::SendMessageA(Hwnd(), WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

HTREEITEM CExplorerTree::FindChild(HTREEITEM parent, LPCITEMIDLIST element) const
{
    // A linear scan of the parent's direct children, matched by the shell's own comparison within
    // each child's parentFolder.
    for (HTREEITEM child = NextItemOf(parent, TVGN_CHILD); child; child = NextItemOf(child, TVGN_NEXT)) {
        const ExplorerItemData* data = ItemData(child);
        if (data && data->relativePath &&
            CompareChildren(data->parentFolder.Get(), data->relativePath.Get(), element) == 0)
            return child;
    }
    return nullptr;
}

bool CExplorerTree::SelectItemPath(LPCITEMIDLIST path)
{
    HTREEITEM current = NextItemOf(nullptr, TVGN_ROOT);
    if (!current)
        return false;
    // The path's first element names the root (My Computer) itself.
    for (LPCITEMIDLIST element = NextIdListElement(path); element; element = NextIdListElement(element)) {
        ::SendMessageA(Hwnd(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(current));
        const CItemIdList single = CopyFirstIdListElement(element);
        current = single ? FindChild(current, single.Get()) : nullptr;
        if (!current)
            return false;
    }
    ::SendMessageA(Hwnd(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(current));
    return true;
}

bool CExplorerTree::ItemPathOf(HTREEITEM item, TStdStr& path) const
{
    const ExplorerItemData* data = ItemData(item);
    // An item whose absolute path gives no text, or a null item, yields an empty path and false.
    path = data ? PathOfIdList(data->absolutePath.Get()) : TStdStr();
    return !path.empty();
}

TStdStr CExplorerTree::SelectedFolder() const
{
    TStdStr path;
    // A selected "D:\Tools\shell32.dll" gives "D:\Tools\".
    return ItemPathOf(SelectedItem(), path) ? StartFolderOf(path) : TStdStr();
}

void CExplorerTree::Locate(const TStdStr& path)
{
    if (!Hwnd())
        return;
    const CItemIdList itemPath = ParseShellPath(path);
    ::KillTimer(Hwnd(), kSettleTimer);
    locating_ = true;
    if (SelectItemPath(itemPath.Get()))
        ::SendMessageA(Hwnd(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(SelectedItem()));
    ::SetFocus(Hwnd());
    locating_ = false;
}

void CExplorerTree::OnSelChanged(const NMTREEVIEWA& change)
{
    ::KillTimer(Hwnd(), kSettleTimer);
    if (locating_)
        return;
    if (change.action == TVC_BYKEYBOARD)
        ::SetTimer(Hwnd(), kSettleTimer, kKeyboardSettleMs, nullptr);
    else
        ExtractSelection();
}

void CExplorerTree::ExtractSelection()
{
    CWaitCursor wait;
    TStdStr path;
    // A folder is selected to move through the tree, not to be read: the icon view keeps
    // what it shows (a folder scan's results among them).
    if (ItemPathOf(SelectedItem(), path) && extract_ && !FolderExists(path))
        extract_(path);
}

void CExplorerTree::FreeAllItemData(HTREEITEM first)
{
    for (HTREEITEM item = first; item; item = NextItemOf(item, TVGN_NEXT)) {
        // Depth-first over each sibling chain: children are freed before their parent moves on to
        // its next sibling.
        FreeAllItemData(NextItemOf(item, TVGN_CHILD));
        TVITEMA clear = {};
        clear.mask = TVIF_PARAM | TVIF_HANDLE;
        clear.hItem = item;
        // The item's lParam is then set to 0 by the zeroed TVITEMA, so a later TVN_DELETEITEMA
        // deletes a null pointer and does nothing.
        delete ItemData(item);
        ::SendMessageA(Hwnd(), TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&clear));
    }
}

LRESULT CExplorerTree::OnNotify(NMHDR& header)
{
    switch (header.code) {
    case TVN_GETDISPINFOA:
        OnGetDispInfo(reinterpret_cast<NMTVDISPINFOA&>(header));
        return 0;
    case TVN_ITEMEXPANDINGA:
        OnItemExpanding(reinterpret_cast<const NMTREEVIEWA&>(header));
        // FALSE lets the expansion or collapse go ahead.
        return FALSE;
    case TVN_DELETEITEMA:
        // This runs for every removed item, including those removed by a collapse reset and by
        // SetRoot's delete-all.
        delete DataOf(reinterpret_cast<const NMTREEVIEWA&>(header).itemOld.lParam);
        return 0;
    case TVN_SELCHANGEDA:
        OnSelChanged(reinterpret_cast<const NMTREEVIEWA&>(header));
        return 0;
    default:
        return 0;
    }
}

LRESULT CExplorerTree::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case kReflectBase + WM_NOTIFY:
        return OnNotify(*reinterpret_cast<NMHDR*>(lParam));
    case WM_TIMER:
        // Timers other than the settle timer go on to the default handling.
        if (wParam != kSettleTimer)
            break;
        ::KillTimer(Hwnd(), kSettleTimer);
        ExtractSelection();
        return 0;
    case WM_DESTROY:
        // Whether or not the parent still reflects the deletions, the items' data goes here.
        ::KillTimer(Hwnd(), kSettleTimer);
        FreeAllItemData(NextItemOf(nullptr, TVGN_ROOT));
        break;
    default:
        break;
    }
    // Handled messages such as WM_DESTROY still reach the default handling.
    return Default(msg, wParam, lParam);
}

}  // namespace tw
