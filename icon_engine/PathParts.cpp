#include "icon_engine/PathParts.h"

namespace tw {
namespace {

std::size_t NameStart(const TStdStr& path)
{
    const std::size_t sep = path.find_last_of("\\/:");
    return sep == TStdStr::npos ? 0 : sep + 1;
}

std::size_t ExtensionStart(const TStdStr& path)
{
    const std::size_t start = NameStart(path);
    const std::size_t dot = path.rfind('.');
    return dot == TStdStr::npos || dot < start ? path.size() : dot;
}

}  // namespace

TStdStr FileNameOf(const TStdStr& path)
{
    return path.substr(NameStart(path));
}

TStdStr ExtensionOf(const TStdStr& path)
{
    return path.substr(ExtensionStart(path));
}

TStdStr FileTitleOf(const TStdStr& path)
{
    const std::size_t start = NameStart(path);
    return path.substr(start, ExtensionStart(path) - start);
}

TStdStr FolderOf(const TStdStr& path)
{
    return path.substr(0, NameStart(path));
}

}  // namespace tw
