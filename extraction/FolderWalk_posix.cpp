// POSIX folder lister: there is no hidden attribute, so names starting with "." count as
// hidden (which also covers "." and ".."). Only regular files are offered: opening a FIFO
// or a device would block or read forever. Links to folders are not followed, so a link
// pointing up the tree cannot make the walk loop.
#include "extraction/FolderWalk.h"

#include <dirent.h>
#include <sys/stat.h>

namespace tw {
namespace {

class CPosixFolderLister : public IFolderLister {
public:
    void List(const TStdStr& folder, const std::function<bool(const SFolderEntry&)>& onEntry) const override
    {
        DIR* dir = opendir(folder.c_str());
        if (!dir)
            return;
        SFolderEntry entry;
        while (const dirent* found = readdir(dir)) {
            entry.name = found->d_name;
            if (entry.name == "." || entry.name == "..")
                continue;
            entry.hidden = entry.name[0] == '.';
            entry.isFolder = false;
            if (!entry.hidden && !Classify(folder, *found, entry))
                continue;
            if (!onEntry(entry))
                break;
        }
        closedir(dir);
    }

    TStdStr AsFolderPath(const TStdStr& folder) const override
    {
        if (!folder.empty() && folder.back() == '/')
            return folder;
        return folder + '/';
    }

    char Separator() const override { return '/'; }

private:
    // Sets isFolder; false for entries that are neither a regular file nor a real folder.
    static bool Classify(const TStdStr& folder, const dirent& found, SFolderEntry& entry)
    {
        if (found.d_type == DT_DIR || found.d_type == DT_REG) {
            entry.isFolder = found.d_type == DT_DIR;
            return true;
        }
        if (found.d_type != DT_UNKNOWN && found.d_type != DT_LNK)
            return false;
        struct stat info;
        const TStdStr path = folder + entry.name;
        if (lstat(path.c_str(), &info) != 0)
            return false;
        const bool isLink = S_ISLNK(info.st_mode);
        if (isLink && stat(path.c_str(), &info) != 0)
            return false;
        if (S_ISREG(info.st_mode)) {
            entry.isFolder = false;
            return true;
        }
        // A folder reached through a link is skipped (see above); a real one is entered.
        entry.isFolder = true;
        return S_ISDIR(info.st_mode) && !isLink;
    }
};

}  // namespace

std::unique_ptr<IFolderLister> CreatePlatformFolderLister()
{
    return std::make_unique<CPosixFolderLister>();
}

}  // namespace tw
