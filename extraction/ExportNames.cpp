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

TStdStr SafeFileName(const TStdStr& name)
{
    TStdStr safe;
    for (char c : name) {
        const bool control = static_cast<unsigned char>(c) < 0x20;
        safe += (control || std::strchr("<>:\"/\\|?*", c)) ? '_' : c;
    }
    if (safe.size() > kMaxBaseLength)
        safe.resize(kMaxBaseLength);
    while (!safe.empty() && (safe.back() == '.' || safe.back() == ' '))
        safe.pop_back();
    if (safe.empty())
        return "icon";
    if (IsDeviceName(safe))
        safe.insert(0, "_");
    return safe;
}

TStdStr FreeIcoPath(const TStdStr& folder, const TStdStr& base, const std::function<bool(const TStdStr&)>& taken)
{
    TStdStr prefix = folder;
    if (!prefix.empty() && prefix.back() != '/' && prefix.back() != NativePathSeparator())
        prefix += NativePathSeparator();
    TStdStr path = prefix + base + ".ico";
    for (unsigned n = 2; PathExists(path) || (taken && taken(path)); ++n)
        path = prefix + base + " (" + std::to_string(n) + ").ico";
    return path;
}

}  // namespace tw
