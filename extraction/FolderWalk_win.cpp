// Windows folder lister: FindFirstFileA / FindNextFileA over "<folder>*.*"; the hidden
// attribute decides what the walk skips, the reparse-point attribute which folders are links.
#include "extraction/FolderWalk.h"

#include <windows.h>

#include <string>

namespace tw {
namespace {

class CWinFolderLister : public IFolderLister {
public:
    void List(const TStdStr& folder, const std::function<bool(const SFolderEntry&)>& onEntry) const override
    {
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((folder + "*.*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            return;
        SFolderEntry entry;
        do {
            entry.name = found.cFileName;
            if (entry.name == "." || entry.name == "..")
                continue;
            entry.isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            entry.hidden = (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
            entry.isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            entry.skipReason = SkipReason(folder, entry);
            if (!onEntry(entry))
                break;
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }

    // A final byte 0x5C that is the trail byte of a double-byte character is no separator,
    // so the last character is found with CharPrevA rather than by looking at the last byte.
    TStdStr AsFolderPath(const TStdStr& folder) const override
    {
        if (!folder.empty()) {
            const char* begin = folder.c_str();
            const char* last = CharPrevA(begin, begin + folder.size());
            if (last == begin + folder.size() - 1 && (*last == '\\' || *last == '/'))
                return folder;
        }
        return folder + '\\';
    }

    char Separator() const override { return '\\'; }

private:
    // The ANSI calls take paths shorter than MAX_PATH, a folder's with room for "\*.*"; and a
    // name they hand over with "?" in it (a character outside the code page, or one Windows
    // does not allow, from another file system) names nothing they can open.
    static TStdStr SkipReason(const TStdStr& folder, const SFolderEntry& entry)
    {
        const std::size_t length = folder.size() + entry.name.size() + (entry.isFolder ? 4 : 0);
        if (length >= MAX_PATH)
            return "the path is longer than " + std::to_string(MAX_PATH - 1) + " characters";
        if (entry.name.find('?') != TStdStr::npos)
            return "the name has characters outside the code page";
        return TStdStr();
    }
};

}  // namespace

std::unique_ptr<IFolderLister> CreatePlatformFolderLister()
{
    return std::make_unique<CWinFolderLister>();
}

}  // namespace tw
