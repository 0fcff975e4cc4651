// Shell item identifier lists and shell folders, owned: the explorer pane and Locate hold
// every one of them in these owners, so each is freed once, with the shell allocator, or
// released once.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include "framework/core/StdStr.h"
#include "framework/win/Handles.h"

namespace tw {

inline void FreeItemIdList(LPITEMIDLIST list) { ::CoTaskMemFree(list); }
inline void ReleaseShellFolder(IShellFolder* folder) { folder->Release(); }

using CItemIdList = THandle<TNullTraits<LPITEMIDLIST, void (*)(LPITEMIDLIST), &FreeItemIdList>>;
using CShellFolder = THandle<TNullTraits<IShellFolder*, void (*)(IShellFolder*), &ReleaseShellFolder>>;

// A second reference to folder (null stays null).
CShellFolder ShareFolder(IShellFolder* folder);
CShellFolder DesktopFolder();

// The item path of a file-system path from the desktop; null when the shell cannot parse it
// (a path that does not exist, for one).
CItemIdList ParseShellPath(const TStdStr& path);

// Byte size of a list including its terminator; walks at most what its own sizes say.
UINT IdListSize(LPCITEMIDLIST list);
bool IsEmptyIdList(LPCITEMIDLIST list);
// The element after the first, or null at the end.
LPCITEMIDLIST NextIdListElement(LPCITEMIDLIST list);
CItemIdList CopyIdList(LPCITEMIDLIST list);
// Only the first element of list, as a list of its own.
CItemIdList CopyFirstIdListElement(LPCITEMIDLIST list);
// first followed by second.
CItemIdList JoinIdLists(LPCITEMIDLIST first, LPCITEMIDLIST second);

// The file-system path of an absolute item path; empty for items without one.
TStdStr PathOfIdList(LPCITEMIDLIST list);

// The order the folder gives two of its children (column 0); a failed comparison is equal.
int CompareChildren(IShellFolder* folder, LPCITEMIDLIST first, LPCITEMIDLIST second);

}  // namespace tw
