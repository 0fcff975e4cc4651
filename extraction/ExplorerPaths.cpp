/*
 * Decides from path strings alone: the only file-system knowledge comes through the exists
 * callback that the caller passes to NearestExistingFolder.
 */
#include "extraction/ExplorerPaths.h"

#include <cctype>

#include "icon_engine/PathParts.h"

namespace tw {
namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

}  // namespace

bool IsExtractableFileName(const TStdStr& name)
{
    static const char* const kExtensions[] = {".dll", ".exe", ".cpl", ".drv", ".ocx",
                                              ".scr", ".icl", ".ico", ".mun"};
    TStdStr extension = ExtensionOf(name);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* known : kExtensions) {
        if (extension == known)
            return true;
    }
    return false;
}

TStdStr StartFolderOf(const TStdStr& path)
{
    const std::size_t last = path.find_last_of('\\');
    return last == TStdStr::npos ? TStdStr() : path.substr(0, last + 1);
}

TStdStr NearestExistingFolder(const TStdStr& folder, const std::function<bool(const TStdStr&)>& exists)
{
    TStdStr candidate = folder;
    // Every candidate ends in a separator, the first one included. An empty folder never enters
    // the loop and yields empty.
    if (!candidate.empty() && !IsSeparator(candidate.back()))
        candidate += '\\';
    // A drive root ("D:\") or a share's leading "\\" is as far up as the walk goes.
    while (candidate.size() > 2) {
        if (exists(candidate))
            return candidate;
        // Searching from size()-2 passes over the trailing separator, so "D:\Tools\Gone\" is cut
        // to "D:\Tools\". "D:\" has no separator before index 1, so the walk stops there.
        const std::size_t last = candidate.find_last_of("\\/", candidate.size() - 2);
        if (last == TStdStr::npos)
            break;
        candidate.resize(last + 1);
    }
    return TStdStr();
}

}  // namespace tw
