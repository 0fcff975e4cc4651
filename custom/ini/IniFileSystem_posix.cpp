#include "custom/ini/IniFileSystem.h"

#include <cstdlib>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {
namespace inifs {

std::FILE* OpenShared(const TStdStr& path)
{
    return std::fopen(path.c_str(), "rb");
}

std::FILE* CreateTempBeside(const TStdStr& path, TStdStr& tempPath)
{
    TStdStr pattern = path + ".XXXXXX";
    const int fd = mkstemp(&pattern[0]);
    if (fd < 0)
        return nullptr;
    // The new file takes the old one's place, so it keeps the old one's permissions.
    struct stat info;
    if (stat(path.c_str(), &info) == 0)
        fchmod(fd, info.st_mode & 07777);
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(pattern.c_str());
        return nullptr;
    }
    tempPath = pattern;
    return file;
}

bool ReplaceWith(const TStdStr& source, const TStdStr& target)
{
    return std::rename(source.c_str(), target.c_str()) == 0;
}

bool Remove(const TStdStr& path)
{
    return unlink(path.c_str()) == 0;
}

bool Exists(const TStdStr& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::vector<TStdStr> ListFiles(const TStdStr& folder, const TStdStr& extension)
{
    std::vector<TStdStr> names;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const TStdStr name = entry->d_name;
        if (name.size() > extension.size() &&
            strcasecmp(name.c_str() + name.size() - extension.size(), extension.c_str()) == 0)
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

// UTF-8 has no lead bytes in the double-byte sense: no byte of a multibyte character is
// ASCII, so the byte-wise scans never mistake part of one for "[", "]", "=" or "\".
bool IsLeadByte(unsigned char)
{
    return false;
}

unsigned char UpperCase(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

}  // namespace inifs
}  // namespace tw
