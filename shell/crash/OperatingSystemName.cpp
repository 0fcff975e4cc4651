/*
 * Turns the version numbers the system reports into a display name. The platform picks a branch,
 * and the build is cut to its low 16 bits first. The 9x branch tells releases apart by minor
 * version and build ranges. The NT branch looks major and minor up in a table. Anything no branch
 * recognises gets the shared unknown text.
 */
#include "shell/crash/OperatingSystemName.h"

namespace tw {
namespace {

const char kUnknown[] = "unknown Windows version";

const char* Windows9xName(std::uint32_t major, std::uint32_t minor, std::uint32_t build)
{
    if (major != 4)
        return kUnknown;
    // Minors below 10 are the Windows 95 family: build 1000 falls in 951..1080 and is SP1, while a
    // build under 950 gives the unknown text.
    if (minor < 10) {
        if (build == 950)
            return "Windows 95";
        if (build >= 951 && build <= 1080)
            return "Windows 95 SP1";
        return build > 1080 ? "Windows 95 OSR2" : kUnknown;
    }
    if (minor == 10) {
        if (build == 1998)
            return "Windows 98";
        if (build >= 1999 && build <= 2182)
            return "Windows 98 SP1";
        return build >= 2183 ? "Windows 98 SE" : kUnknown;
    }
    return minor == 90 ? "Windows ME" : kUnknown;
}

struct NtName {
    std::uint32_t major;
    std::uint32_t minor;
    const char* name;
};

// The systems since Windows XP keep being named as they come; the build number tells
// Windows 11 from Windows 10, which share 10.0.
const NtName kNtNames[] = {
    {3, 51, "Windows NT 3.51"}, {4, 0, "Windows NT 4"}, {5, 0, "Windows 2000"},
    {5, 1, "Windows XP"},       {5, 2, "Windows 2003 Server"}, {6, 0, "Windows Vista"},
    {6, 1, "Windows 7"},        {6, 2, "Windows 8"},    {6, 3, "Windows 8.1"},
    {10, 0, "Windows 10"},
};

const std::uint32_t kFirstWindows11Build = 22000;

const char* WindowsNtName(std::uint32_t major, std::uint32_t minor, std::uint32_t build)
{
    // This is checked before the table, because the table's 10.0 entry would match every build:
    // build 22000 or above is Windows 11, and 19045 stays Windows 10.
    if (major == 10 && minor == 0 && build >= kFirstWindows11Build)
        return "Windows 11";
    for (const NtName& entry : kNtNames) {
        if (entry.major == major && entry.minor == minor)
            return entry.name;
    }
    return kUnknown;
}

}  // namespace

const char* OperatingSystemName(const OsVersionNumbers& version)
{
    const std::uint32_t build = version.build & 0xFFFF;
    switch (version.platform) {
    case 1:
        return Windows9xName(version.major, version.minor, build);
    case 2:
        return WindowsNtName(version.major, version.minor, build);
    case 3:
        return "Windows CE";
    default:
        return kUnknown;
    }
}

}  // namespace tw
