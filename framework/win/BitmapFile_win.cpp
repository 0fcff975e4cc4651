/*
 * Opens the file, checks its size and its first kHeadBytes bytes with bitmapfile::Fits, and only
 * then lets LoadImageA read it by path.
 */
#include "framework/win/BitmapFile_win.h"

#include "framework/core/BitmapFile.h"
#include "framework/win/Handles.h"

namespace tw {

HBITMAP LoadBitmapFile(const TStdStr& path, int width, int height, UINT flags)
{
    CKernelHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return nullptr;
    LARGE_INTEGER size = {};
    // A failed size query returns null. The cap is tested before any read, so Fits never sees a
    // size above kMaxFileBytes.
    if (!::GetFileSizeEx(file.Get(), &size) || static_cast<std::uint64_t>(size.QuadPart) > bitmapfile::kMaxFileBytes)
        return nullptr;
    std::string head(bitmapfile::kHeadBytes, '\0');
    DWORD read = 0;
    if (!::ReadFile(file.Get(), &head[0], static_cast<DWORD>(head.size()), &read, nullptr))
        return nullptr;
    // A short read leaves head holding only the bytes the file has, which is what Fits expects for
    // files shorter than kHeadBytes.
    head.resize(read);
    // Kept open meanwhile, denying writers: the file the system loads is the one checked.
    if (!bitmapfile::Fits(head, static_cast<std::uint64_t>(size.QuadPart)))
        return nullptr;
    return static_cast<HBITMAP>(::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, width, height, flags | LR_LOADFROMFILE));
}

}  // namespace tw
