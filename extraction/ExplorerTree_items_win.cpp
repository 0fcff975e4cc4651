// What the explorer tree asks the shell about single items: whether an enumerated child is
// listed, and the name and icons it is drawn with.
#include <shlwapi.h>

#include "extraction/ExplorerPaths.h"
#include "extraction/ExplorerTree_win.h"

namespace tw {
namespace {

// The child's own file name, extension included whatever the user's view settings.
TStdStr ChildFileName(IShellFolder* folder, LPCITEMIDLIST relative)
{
    STRRET name = {};
    if (FAILED(folder->GetDisplayNameOf(relative, SHGDN_INFOLDER | SHGDN_FORPARSING, &name)))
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
    return isFolder || IsExtractableFileName(ChildFileName(folder, relative));
}

void CExplorerTree::OnGetDispInfo(NMTVDISPINFOA& info) const
{
    TVITEMA& item = info.item;
    const ExplorerItemData* data = DataOf(item.lParam);
    if (!data || !data->absolutePath)
        return;
    const auto path = reinterpret_cast<LPCSTR>(data->absolutePath.Get());
    SHFILEINFOA shell = {};
    if ((item.mask & TVIF_TEXT) && item.pszText && item.cchTextMax > 0 &&
        ::SHGetFileInfoA(path, 0, &shell, sizeof(shell), SHGFI_PIDL | SHGFI_DISPLAYNAME))
        ::lstrcpynA(item.pszText, shell.szDisplayName, item.cchTextMax);
    if ((item.mask & TVIF_IMAGE) &&
        ::SHGetFileInfoA(path, 0, &shell, sizeof(shell),
                         SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_LINKOVERLAY))
        item.iImage = shell.iIcon;
    if ((item.mask & TVIF_SELECTEDIMAGE) &&
        ::SHGetFileInfoA(path, 0, &shell, sizeof(shell),
                         SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON))
        item.iSelectedImage = shell.iIcon;
}

}  // namespace tw
