/*
 * Builds the per-user and temporary folder paths, each non-empty one ending in a separator, and
 * creates and probes folders; a folder counts as writable only once a file has actually been
 * created in it.
 */
#include "custom/UserFolders_win.h"

#include <windows.h>
#include <shlobj.h>

#include "shell/ProductIdentity.h"

namespace tw {
namespace userfolders {
namespace {

TStdStr WithSeparator(TStdStr folder)
{
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder;
}

}  // namespace

TStdStr UserDataFolder(const TStdStr& sub)
{
    char buffer[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer)) || !buffer[0])
        return TStdStr();
    return WithSeparator(buffer) + product::kCompany + "\\" + product::kName + "\\" + sub + "\\";
}

TStdStr TempFolder()
{
    char buffer[MAX_PATH + 1] = {};
    DWORD length = ::GetTempPathA(sizeof(buffer), buffer);
    // The result is kept only when it fit: a length of 0 means failure, and one not below the
    // buffer size means the path did not fit.
    return length > 0 && length < sizeof(buffer) ? WithSeparator(buffer) : TStdStr();
}

bool CreateFolders(const TStdStr& folder)
{
    // The prefix search starts at index 3, so for C:\a\b the folders made are C:\a and then the
    // whole path.
    if (folder.empty())
        return false;
    // Every prefix up to a separator, parents first; existing ones just fail harmlessly.
    for (std::size_t at = folder.find_first_of("\\/", 3); at != TStdStr::npos; at = folder.find_first_of("\\/", at + 1))
        ::CreateDirectoryA(folder.substr(0, at).c_str(), nullptr);
    ::CreateDirectoryA(folder.c_str(), nullptr);
    // Creation errors are ignored and only this attribute check decides, so an existing folder
    // succeeds and a file of that name fails.
    DWORD attributes = ::GetFileAttributesA(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolderWritable(const TStdStr& folder)
{
    if (!CreateFolders(folder))
        return false;
    char name[MAX_PATH] = {};
    // A unique value of 0 makes GetTempFileNameA create the file, which shows the folder is
    // writable; the file is deleted at once.
    if (::GetTempFileNameA(folder.c_str(), "tw", 0, name) == 0)
        return false;
    ::DeleteFileA(name);
    return true;
}

}  // namespace userfolders
}  // namespace tw
