#include "extraction/ExportNames.h"

#include <cctype>
#include <cstring>

#include "extraction/PathProbe.h"

namespace tw {
namespace {

// Long enough for any group name, short enough that folder + name + suffix stays usable.
constexpr std::size_t kMaxBaseLength = 120;

bool IsDeviceName(const TStdStr& name)
{
    TStdStr stem = name.substr(0, name.find('.'));
    for (char& c : stem)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char* device : kDevices)
        if (stem == device)
            return true;
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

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
    return FreeExportPath(folder, base, ".ico", taken);
}

TStdStr FreeExportPath(const TStdStr& folder, const TStdStr& base, const TStdStr& extension,
                       const std::function<bool(const TStdStr&)>& taken, bool replaceExisting)
{
    TStdStr prefix = folder;
    if (!prefix.empty() && prefix.back() != '/' && prefix.back() != NativePathSeparator())
        prefix += NativePathSeparator();
    const auto isTaken = [&](const TStdStr& path) {
        return (!replaceExisting && PathExists(path)) || (taken && taken(path));
    };
    TStdStr path = prefix + base + extension;
    for (unsigned n = 2; isTaken(path); ++n)
        path = prefix + base + " (" + std::to_string(n) + ")" + extension;
    return path;
}

}  // namespace tw
