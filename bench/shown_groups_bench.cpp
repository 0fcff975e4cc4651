// How long the icon view's choice of shown groups takes over a big folder scan: the groups of
// one module listed COPIES times from as many files (default: Wine's shell32.dll 50 times,
// 9,200 groups), then "distinct icons only" switched on and off, one keystroke of a search
// and the size filter, each as Choose over every listed group. Also how long reading and
// hashing the module takes once.
//
//   shown_groups_bench [MODULE] [COPIES] [ROUNDS]     (built in both trees)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "extraction/GroupSource.h"
#include "extraction/ShownGroups.h"

namespace {

using Clock = std::chrono::steady_clock;

struct SRecord {
    tw::SGroupSummary summary;
    std::string label, path;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Milliseconds(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    const std::string module = argc > 1 ? argv[1] : "C:\\windows\\system32\\shell32.dll";
#else
    const std::string module = argc > 1 ? argv[1] : "/usr/lib/i386-linux-gnu/wine/i386-windows/shell32.dll";
#endif
    const int copies = argc > 2 ? std::atoi(argv[2]) : 50;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 21;

    const auto readStart = Clock::now();
    const tw::CGroupSource groups(module);
    tw::CGroupHasher hasher;
    std::vector<SRecord> one;
    for (std::int32_t i = 0; i < groups.Count(); ++i)
        one.push_back({tw::SummarizeGroup(*groups.Read(i), &hasher), groups.Info().GetGroupName(i), module});
    const double readMs = Milliseconds(readStart);
    if (one.empty()) {
        std::fprintf(stderr, "%s: no icon group\n", module.c_str());
        return 1;
    }
    std::vector<SRecord> records;
    for (int copy = 0; copy < copies; ++copy)
        for (const SRecord& record : one)
            records.push_back({record.summary, record.label, "copy" + std::to_string(copy) + "/" + record.path});

    const struct {
        const char* what;
        tw::SShowOptions options;
    } cases[] = {
        {"all groups", {}},
        {"distinct icons only", {true, "", {}}},
        {"search keystroke \"shell32.dll - 4\"", {false, "shell32.dll - 4", {}}},
        {"distinct + search \"SHELL\"", {true, "SHELL", {}}},
        {"size 48", {false, "", {std::nullopt, 48}}},
    };
    std::printf("%s: %zu groups read and hashed in %.1f ms; %zu groups listed\n", module.c_str(), one.size(), readMs,
                records.size());
    tw::CShownGroups shown;
    for (const auto& c : cases) {
        std::vector<double> times;
        for (int round = 0; round < rounds; ++round) {
            const auto start = Clock::now();
            shown.Choose(
                records.size(),
                [&](std::size_t i) { return tw::SListedGroup{records[i].summary, records[i].label, records[i].path}; },
                c.options);
            times.push_back(Milliseconds(start));
        }
        std::printf("%-36s %6zu shown  median %6.2f ms  best %6.2f ms\n", c.what, shown.Count(), Median(times),
                    *std::min_element(times.begin(), times.end()));
    }
    return 0;
}
