/*
 * Provides the platform services for POSIX systems: UTF-16 names become UTF-8, "/" is the path
 * separator, and the lead-byte and lowering hooks are left empty. Durability comes from fdatasync
 * for file data, syncfs on Linux for many files at once, and fsync of a folder for its entries.
 * MoveFileOver renames first and only then flushes the destination folder, so the new name reaches
 * the disk after the move.
 */
#include "icon_engine/Platform.h"

#include <cstdint>
#include <cstdio>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "icon_engine/NameMatch.h"
#include "icon_engine/PathParts.h"

namespace tw {

TStdStr NarrowFromUtf16(const std::u16string& text)
{
    TStdStr out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        // A high surrogate followed by a low one forms one code point and the second unit is
        // skipped: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate
        }
        // Writes c as UTF-8 in one to four bytes; a surrogate pair tops out at 0x10FFFF, so four
        // bytes always suffice.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

const SPathSyntax& PlatformPathSyntax()
{
    static const SPathSyntax syntax = {"/", nullptr, true};
    return syntax;
}

const STextCase& PlatformTextCase()
{
    static const STextCase rules = {nullptr, nullptr};
    return rules;
}

bool FlushToDisk(std::FILE* file)
{
    // The data is what matters; the file's times may follow later.
    return std::fflush(file) == 0 && fdatasync(fileno(file)) == 0;
}

bool NameInUse(const TStdStr& path)
{
    struct stat status;
    // Any lstat failure other than ENOENT counts as in use, such as EACCES on a folder that cannot
    // be searched; lstat does not follow a final symlink, so a dangling link is in use too.
    return lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

bool MoveFileOver(const TStdStr& from, const TStdStr& to)
{
    if (!RenameOver(from, to))
        return false;
    // The new name lives in the folder's entries: flush the folder too.
    FlushFolder(FolderOf(to));
    return true;
}

bool FlushFilesToDisk(const std::vector<TStdStr>& paths)
{
    if (paths.empty())
        return true;
#ifdef __linux__
    // One request for the whole file system instead of one journal commit per file.
    const int fd = open(paths.front().c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool flushed = syncfs(fd) == 0;
    close(fd);
    return flushed;
#else
    bool flushed = true;
    for (const TStdStr& path : paths) {
        const int fd = open(path.c_str(), O_RDONLY);
        // flushed stays last in the && so that every remaining path is still opened and flushed
        // after one fails.
        flushed = fd >= 0 && fdatasync(fd) == 0 && flushed;
        if (fd >= 0)
            close(fd);
    }
    return flushed;
#endif
}

bool RenameOver(const TStdStr& from, const TStdStr& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void FlushFolder(const TStdStr& folder)
{
    // An empty folder means the current directory; a failed open or fsync is silently ignored.
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace tw
