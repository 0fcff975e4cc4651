/*
 * Wraps shell folders and item identifier lists in owners and works on the lists as raw bytes.
 * Each element begins with its own byte count, and a zero count ends the list. Copies are
 * allocated with the shell allocator, so their owners free them.
 */
#include "extraction/ShellItemPath_win.h"

#include <cstring>
#include <string>

namespace tw {

CShellFolder ShareFolder(IShellFolder* folder)
{
    // The owner releases once, so a shared folder needs a reference of its own.
    if (folder)
        folder->AddRef();
    return CShellFolder(folder);
}

CShellFolder DesktopFolder()
{
    CShellFolder desktop;
    // A failed call leaves the owner reset, so callers test it for null.
    if (FAILED(::SHGetDesktopFolder(desktop.Out())))
        desktop.Reset();
    return desktop;
}

CItemIdList ParseShellPath(const TStdStr& path)
{
    CShellFolder desktop = DesktopFolder();
    if (!desktop || path.empty())
        return CItemIdList();
    // A length of -1 takes the terminator in, so the count includes it and the wide buffer holds
    // it too.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return CItemIdList();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], length);
    CItemIdList list;
    ULONG eaten = 0;
    if (FAILED(desktop.Get()->ParseDisplayName(nullptr, nullptr, &wide[0], &eaten, list.Out(), nullptr)))
        list.Reset();
    return list;
}

UINT IdListSize(LPCITEMIDLIST list)
{
    if (!list)
        return 0;
    UINT size = 0;
    for (const SHITEMID* id = &list->mkid; id->cb != 0;
         id = reinterpret_cast<const SHITEMID*>(reinterpret_cast<const BYTE*>(id) + id->cb))
        size += id->cb;
    // Example: elements of 20 and 14 bytes give 34, plus 2 for the zero count that ends the list,
    // 36.
    return size + sizeof(USHORT);
}

bool IsEmptyIdList(LPCITEMIDLIST list)
{
    return !list || list->mkid.cb == 0;
}

LPCITEMIDLIST NextIdListElement(LPCITEMIDLIST list)
{
    if (IsEmptyIdList(list))
        return nullptr;
    auto next = reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(list) + list->mkid.cb);
    // The end marker is no element, so a list of one element gives null.
    return IsEmptyIdList(next) ? nullptr : next;
}

namespace {

CItemIdList CopyBytes(LPCITEMIDLIST first, UINT firstBytes, LPCITEMIDLIST second, UINT secondBytes)
{
    // The two extra bytes hold the zero count that ends the new list.
    auto* bytes = static_cast<BYTE*>(::CoTaskMemAlloc(firstBytes + secondBytes + sizeof(USHORT)));
    if (!bytes)
        return CItemIdList();
    if (firstBytes)
        std::memcpy(bytes, first, firstBytes);
    if (secondBytes)
        std::memcpy(bytes + firstBytes, second, secondBytes);
    std::memset(bytes + firstBytes + secondBytes, 0, sizeof(USHORT));
    return CItemIdList(reinterpret_cast<LPITEMIDLIST>(bytes));
}

UINT ElementBytes(LPCITEMIDLIST list)
{
    // Only the elements' bytes, without the terminator, so two lists can be joined behind one
    // terminator.
    return list ? IdListSize(list) - sizeof(USHORT) : 0;
}

}  // namespace

CItemIdList CopyIdList(LPCITEMIDLIST list)
{
    return CopyBytes(list, ElementBytes(list), nullptr, 0);
}

CItemIdList CopyFirstIdListElement(LPCITEMIDLIST list)
{
    return CopyBytes(list, IsEmptyIdList(list) ? 0 : list->mkid.cb, nullptr, 0);
}

CItemIdList JoinIdLists(LPCITEMIDLIST first, LPCITEMIDLIST second)
{
    return CopyBytes(first, ElementBytes(first), second, ElementBytes(second));
}

TStdStr PathOfIdList(LPCITEMIDLIST list)
{
    char path[MAX_PATH] = {};
    if (!list || !::SHGetPathFromIDListA(list, path))
        return TStdStr();
    return path;
}

int CompareChildren(IShellFolder* folder, LPCITEMIDLIST first, LPCITEMIDLIST second)
{
    const HRESULT result = folder->CompareIDs(0, first, second);
    // CompareIDs puts the order in the low 16 bits of its code; read as a short, it is negative,
    // zero or positive.
    return FAILED(result) ? 0 : static_cast<short>(HRESULT_CODE(result));
}

}  // namespace tw
