#include "extraction/ExportNames.h"

#include <cctype>
#include <cstring>

#include "extraction/PathProbe.h"

namespace tw {
namespace {

// Long enough for any group name, short enough that folder + name + suffix stays usable.
constexpr std::size_t kMaxBaseLength = 120;

}  // namespace

bool IsDeviceName(const TStdStr& name)
{
    // The system ignores what follows the first dot and any blanks or colon before it.
    TStdStr stem = name.substr(0, name.find('.'));
    while (!stem.empty() && (stem.back() == ' ' || stem.back() == ':'))
        stem.pop_back();
    for (char& c : stem)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char* device : kDevices)
        if (stem == device)
            return true;
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

namespace {

// A character no file name may hold on one of the two systems.
bool IsForbidden(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || std::strchr("<>:\"/\\|?*", c);
}

// Bytes of the UTF-8 character that starts at pos (1 for a byte that starts none).
std::size_t Utf8Length(const TStdStr& text, std::size_t pos)
{
    const auto c = static_cast<unsigned char>(text[pos]);
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (pos + i >= text.size() || (static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

}  // namespace

TStdStr SafeFileName(const TStdStr& name, const SPathSyntax& syntax)
{
    // Walked by characters: the second byte of a double-byte character may have the value of
    // '\\' or '|' and is part of the character, not a separator; the cut to the length limit
    // takes whole characters only.
    TStdStr safe;
    for (std::size_t pos = 0; pos < name.size();) {
        const bool lead = syntax.isLeadByte && syntax.isLeadByte(static_cast<unsigned char>(name[pos]));
        const std::size_t length = lead ? 2 : syntax.utf8 ? Utf8Length(name, pos) : 1;
        TStdStr character = name.substr(pos, length);
        // A lead byte without its trail byte would swallow the character after it.
        if ((lead && character.size() < 2) || (length == 1 && IsForbidden(name[pos])))
            character = "_";
        if (safe.size() + character.size() > kMaxBaseLength)
            break;
        safe += character;
        pos += length;
    }
    while (!safe.empty() && (safe.back() == '.' || safe.back() == ' '))
        safe.pop_back();
    if (safe.empty())
        return "icon";
    if (IsDeviceName(safe))
        safe.insert(0, "_");
    return safe;
}

TStdStr FolderPrefix(const TStdStr& folder)
{
    TStdStr prefix = folder;
    if (!prefix.empty() && prefix.back() != '/' && prefix.back() != NativePathSeparator())
        prefix += NativePathSeparator();
    return prefix;
}

TStdStr FreeIcoPath(const TStdStr& folder, const TStdStr& base, const std::function<bool(const TStdStr&)>& taken)
{
    return FreeExportPath(folder, base, ".ico", taken);
}

TStdStr FreeExportPath(const TStdStr& folder, const TStdStr& base, const TStdStr& extension,
                       const std::function<bool(const TStdStr&)>& taken, bool replaceExisting)
{
    const TStdStr prefix = FolderPrefix(folder);
    const auto isTaken = [&](const TStdStr& path) {
        return (!replaceExisting && PathExists(path)) || (taken && taken(path));
    };
    TStdStr path = prefix + base + extension;
    for (unsigned n = 2; isTaken(path); ++n)
        path = prefix + base + " (" + std::to_string(n) + ")" + extension;
    return path;
}

}  // namespace tw
