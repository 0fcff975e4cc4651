/*
 * Windows versions of the file and code-page services behind IniFile, built on the CRT's shared
 * open and the ANSI Win32 calls, so paths and names are in the active code page. CreateTempBeside
 * puts the temporary file in the target's own folder, so ReplaceWith can move it over the target
 * in one step. IsLeadByte and UpperCase follow the active code page.
 */
#include "custom/ini/IniFileSystem.h"

#include <windows.h>

#include <share.h>

namespace tw {
namespace inifs {

std::FILE* OpenShared(const TStdStr& path)
{
    // _SH_DENYWR lets other readers in but makes writers fail while this handle is open.
    return _fsopen(path.c_str(), "rb", _SH_DENYWR);
}

std::FILE* CreateTempBeside(const TStdStr& path, TStdStr& tempPath)
{
    const auto slash = path.find_last_of("\\/");
    // A path with no separator, such as "x.ini", uses the current folder "."; otherwise the folder
    // keeps its trailing separator, so "C:\a\x.ini" gives "C:\a\".
    const TStdStr folder = slash == TStdStr::npos ? TStdStr(".") : path.substr(0, slash + 1);
    char name[MAX_PATH] = {};
    // Creates the file, so the name is ours alone.
    if (GetTempFileNameA(folder.c_str(), "tw", 0, name) == 0)
        return nullptr;
    // GetTempFileNameA has already created the empty file; "wb" reopens it truncated, and if that
    // fails the file is deleted so none is left behind.
    std::FILE* file = std::fopen(name, "wb");
    if (!file) {
        DeleteFileA(name);
        return nullptr;
    }
    tempPath = name;
    return file;
}

bool ReplaceWith(const TStdStr& source, const TStdStr& target)
{
    // MOVEFILE_WRITE_THROUGH makes the call return only after the move has been flushed to disk.
    return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool Remove(const TStdStr& path)
{
    return DeleteFileA(path.c_str()) != 0;
}

bool Exists(const TStdStr& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<TStdStr> ListFiles(const TStdStr& folder, const TStdStr& extension)
{
    std::vector<TStdStr> names;
    WIN32_FIND_DATAA found = {};
    HANDLE find = FindFirstFileA((folder + "*" + extension).c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        // "*.lng" also matches longer extensions through short names; only the exact one counts.
        const TStdStr name = found.cFileName;
        // Folders whose names happen to end in the extension are skipped.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name.size() > extension.size() &&
            lstrcmpiA(name.c_str() + name.size() - extension.size(), extension.c_str()) == 0)
            names.push_back(name);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return names;
}

bool IsLeadByte(unsigned char c)
{
    return IsDBCSLeadByte(c) != 0;
}

unsigned char UpperCase(unsigned char c)
{
    char text[2] = {static_cast<char>(c), 0};
    CharUpperBuffA(text, 1);
    return static_cast<unsigned char>(text[0]);
}

}  // namespace inifs
}  // namespace tw
