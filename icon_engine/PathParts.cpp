/*
 * Splits a path into folder, name, title and extension, using the given SPathSyntax and one
 * forward walk per call. Split steps a whole character at a time, so a trail byte is never taken
 * for a separator or a dot. Each public function slices the path by the two offsets Split returns.
 */
#include "icon_engine/PathParts.h"

#include <cstring>

namespace tw {
namespace {

// Where the file name and its extension start, found by walking characters from the front:
// a trail byte is never taken for a separator or a dot.
struct SNameParts {
    std::size_t nameStart = 0;
    std::size_t extensionStart = 0;
};

std::size_t CharLength(const TStdStr& text, std::size_t pos, const SPathSyntax& syntax)
{
    const bool lead = syntax.isLeadByte && syntax.isLeadByte(static_cast<unsigned char>(text[pos]));
    return lead && pos + 1 < text.size() ? 2 : 1;
}

SNameParts Split(const TStdStr& path, const SPathSyntax& syntax)
{
    SNameParts parts;
    std::size_t lastDot = TStdStr::npos;
    for (std::size_t pos = 0; pos < path.size(); pos += CharLength(path, pos, syntax)) {
        const char c = path[pos];
        // The c != '\0' test is needed because strchr finds the terminator when searching for
        // '\0'.
        if (CharLength(path, pos, syntax) == 1 && c != '\0' && std::strchr(syntax.separators, c)) {
            // A separator forgets the last dot, so a dot in a folder name, as in "a.b\\c", gives
            // no extension.
            parts.nameStart = pos + 1;
            lastDot = TStdStr::npos;
        } else if (c == '.' && CharLength(path, pos, syntax) == 1) {
            lastDot = pos;
        }
    }
    // A name without a dot has its extension start at the path's end; "dir\\.cfg" gives an empty
    // title and the extension ".cfg".
    parts.extensionStart = lastDot == TStdStr::npos ? path.size() : lastDot;
    return parts;
}

}  // namespace

TStdStr FileNameOf(const TStdStr& path, const SPathSyntax& syntax)
{
    return path.substr(FileNameStart(path, syntax));
}

std::size_t FileNameStart(const TStdStr& path, const SPathSyntax& syntax)
{
    return Split(path, syntax).nameStart;
}

TStdStr ExtensionOf(const TStdStr& path, const SPathSyntax& syntax)
{
    return path.substr(Split(path, syntax).extensionStart);
}

TStdStr FileTitleOf(const TStdStr& path, const SPathSyntax& syntax)
{
    const SNameParts parts = Split(path, syntax);
    return path.substr(parts.nameStart, parts.extensionStart - parts.nameStart);
}

TStdStr FolderOf(const TStdStr& path, const SPathSyntax& syntax)
{
    return path.substr(0, Split(path, syntax).nameStart);
}

TStdStr LowerAsciiOf(const TStdStr& text, const SPathSyntax& syntax)
{
    TStdStr lower = text;
    // A double-byte character is stepped over whole, so its trail byte is never lowered.
    for (std::size_t pos = 0; pos < lower.size(); pos += CharLength(lower, pos, syntax)) {
        if (CharLength(lower, pos, syntax) == 1 && lower[pos] >= 'A' && lower[pos] <= 'Z')
            lower[pos] = static_cast<char>(lower[pos] - 'A' + 'a');
    }
    return lower;
}

}  // namespace tw
