// What the explorer tree asks the shell about single items: whether an enumerated child is
// listed, and the name and icons it is drawn with.
#include <shlwapi.h>

#include "extraction/ExplorerPaths.h"
#include "extraction/ExplorerTree_win.h"

namespace tw {
namespace {

// The item's name as its folder gives it; empty when the folder has none.
TStdStr DisplayNameIn(IShellFolder* folder, LPCITEMIDLIST relative, SHGDNF flags)
{
    STRRET name = {};
    if (FAILED(folder->GetDisplayNameOf(relative, flags, &name)))
        return TStdStr();
    char text[MAX_PATH] = {};
    if (FAILED(::StrRetToBufA(&name, relative, text, sizeof(text))))
        return TStdStr();
    return text;
}

}  // namespace

bool CExplorerTree::IncludeItem(IShellFolder* folder, LPCITEMIDLIST relative, ULONG& attributes) const
{
    if (filter_ == 0 && attributes == 0)
        return true;
    ULONG requested = attributes | SFGAO_FILESYSANCESTOR | SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_DISPLAYATTRMASK;
    // A removable drive is not asked whether it is read-only: that would spin it up.
    ULONG removable = SFGAO_REMOVABLE;
    if (SUCCEEDED(folder->GetAttributesOf(1, &relative, &removable)) && (removable & SFGAO_REMOVABLE))
        requested &= ~static_cast<ULONG>(SFGAO_READONLY);
    attributes = requested;
    if (FAILED(folder->GetAttributesOf(1, &relative, &attributes)))
        attributes = 0;

    const bool isFolder = (attributes & SFGAO_FOLDER) != 0;
    if ((filter_ & kFilterFoldersOut) && isFolder)
        return false;
    if ((filter_ & kFilterFilesOut) && !isFolder)
        return false;
    if ((filter_ & kFilterReadOnlyOut) && (attributes & SFGAO_READONLY))
        return false;
    if ((filter_ & kFilterFileSystemOnly) && !(attributes & (SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR)))
        return false;
    // The parsing name carries the extension whatever the user's view settings.
    return isFolder || IsExtractableFileName(DisplayNameIn(folder, relative, SHGDN_INFOLDER | SHGDN_FORPARSING));
}

void CExplorerTree::OnGetDispInfo(NMTVDISPINFOA& info) const
{
    TVITEMA& item = info.item;
    const ExplorerItemData* data = DataOf(item.lParam);
    if (!data || !data->absolutePath)
        return;
    // Asked when the item is first painted; the tree keeps the answers for the item's life,
    // so scrolling and repainting do not ask the shell again.
    item.mask |= TVIF_DI_SETITEM;
    const auto path = reinterpret_cast<LPCSTR>(data->absolutePath.Get());
    SHFILEINFOA shell = {};
    if ((item.mask & TVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        // The folder that listed the item names it at once; from the desktop the shell would
        // walk the whole path again.
        const TStdStr name = data->relativePath
                                 ? DisplayNameIn(data->parentFolder.Get(), data->relativePath.Get(), SHGDN_NORMAL)
                                 : TStdStr();
        if (!name.empty())
            ::lstrcpynA(item.pszText, name.c_str(), item.cchTextMax);
        else if (::SHGetFileInfoA(path, 0, &shell, sizeof(shell), SHGFI_PIDL | SHGFI_DISPLAYNAME))
            ::lstrcpynA(item.pszText, shell.szDisplayName, item.cchTextMax);
    }
    // The link overlay is asked for links only: some shells put it on every icon they are
    // asked with it, and draw nothing else.
    const UINT linkOverlay = (data->attributes & SFGAO_LINK) ? SHGFI_LINKOVERLAY : 0;
    if ((item.mask & TVIF_IMAGE) && ::SHGetFileInfoA(path, 0, &shell, sizeof(shell),
                                                     SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | linkOverlay))
        item.iImage = shell.iIcon;
    if (item.mask & TVIF_SELECTEDIMAGE) {
        // Only a folder opens; a file's open icon is its icon.
        if (!(data->attributes & SFGAO_FOLDER) && (item.mask & TVIF_IMAGE))
            item.iSelectedImage = item.iImage;
        else if (::SHGetFileInfoA(path, 0, &shell, sizeof(shell),
                                  SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON))
            item.iSelectedImage = shell.iIcon;
    }
}

}  // namespace tw
