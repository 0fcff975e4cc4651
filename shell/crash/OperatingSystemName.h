// The name of the operating system the crash report gives, from the numbers the system
// reports about itself (platform identifier, major and minor version, build number).
#pragma once

#include <cstdint>

namespace tw {

struct OsVersionNumbers {
    std::uint32_t platform;  // 1 Windows 9x, 2 Windows NT, 3 Windows CE
    std::uint32_t major;
    std::uint32_t minor;
    std::uint32_t build;  // only its low 16 bits count
};

// "Windows XP", "Windows 10", ... or "unknown Windows version".
const char* OperatingSystemName(const OsVersionNumbers& version);

}  // namespace tw
