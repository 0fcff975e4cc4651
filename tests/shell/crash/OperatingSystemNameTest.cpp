// The operating-system names of the crash report.
#include <gtest/gtest.h>

#include <string>

#include "shell/crash/OperatingSystemName.h"

namespace {

struct NameCase {
    // The four numbers are platform, major, minor and build, printed in that order when a row
    // fails.
    tw::OsVersionNumbers version;
    const char* name;
};

TEST(OperatingSystemName, NamesEveryKnownVersion)
{
    // In these rows, platform 1 is the 95/98/ME family, 2 the NT family and 3 CE. Builds separate
    // 95 from its SP1 and 98 from SE, and within 10.0, 19045 gives 10 while 22000 and above give
    // 11.
    const NameCase cases[] = {
        {{1, 4, 0, 950}, "Windows 95"},
        {{1, 4, 0, 1000}, "Windows 95 SP1"},
        {{1, 4, 3, 1212}, "Windows 95 OSR2"},
        {{1, 4, 10, 1998}, "Windows 98"},
        {{1, 4, 10, 2000}, "Windows 98 SP1"},
        {{1, 4, 10, 2222}, "Windows 98 SE"},
        {{1, 4, 90, 3000}, "Windows ME"},
        {{2, 3, 51, 1057}, "Windows NT 3.51"},
        {{2, 4, 0, 1381}, "Windows NT 4"},
        {{2, 5, 0, 2195}, "Windows 2000"},
        {{2, 5, 1, 2600}, "Windows XP"},
        {{2, 5, 2, 3790}, "Windows 2003 Server"},
        {{2, 6, 0, 6002}, "Windows Vista"},
        {{2, 6, 1, 7601}, "Windows 7"},
        {{2, 6, 2, 9200}, "Windows 8"},
        {{2, 6, 3, 9600}, "Windows 8.1"},
        {{2, 10, 0, 19045}, "Windows 10"},
        {{2, 10, 0, 22000}, "Windows 11"},
        {{2, 10, 0, 26100}, "Windows 11"},
        // Only the low 16 bits of the build number count.
        {{1, 4, 10, 0x04000000 | 1998}, "Windows 98"},
        {{3, 4, 20, 1}, "Windows CE"},
        {{2, 10, 1, 1}, "unknown Windows version"},
        {{2, 11, 0, 30000}, "unknown Windows version"},
        {{1, 5, 0, 1}, "unknown Windows version"},
        {{0, 10, 0, 19045}, "unknown Windows version"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(std::string(tw::OperatingSystemName(c.version)), c.name)
            << c.version.platform << " " << c.version.major << "." << c.version.minor << "." << c.version.build;
    }
}

}  // namespace
