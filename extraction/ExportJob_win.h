// "Export All" as work for a thread of its own: every listed group read from its file, the
// files opened once for all their groups, and handed to a saver (an .ico file per group, or
// a PNG file per image). The window's thread starts it, shows its progress and may cancel it;
// the finisher then runs on the same thread, so what was prepared before a cancel is still
// put in place whole, and nothing half-written or temporary stays behind.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "extraction/ExportPlan.h"
#include "extraction/GroupSource.h"
#include "framework/core/StdStr.h"
#include "icon_engine/IconFileTable.h"

namespace tw {

struct SExportAllResult : SExportCounts {
    std::vector<TStdStr> failures;  // one message each
    bool cancelled = false;
    unsigned handled = 0;  // groups handed to the saver
    unsigned total = 0;    // groups the export was asked to save
};

class CExportAllJob {
public:
    // Saves group of source, listed as item; the result collects counts and failures.
    using GroupSaver =
        std::function<void(const CGroupSource& source, std::int32_t group, std::size_t item, SExportAllResult& result)>;
    using Finisher = std::function<void(SExportAllResult& result)>;

    // items name their files in CIconFileTable; the job keeps its own copy of them.
    CExportAllJob(std::vector<IconItemRef> items, GroupSaver save, Finisher finish = {});

    // The work itself; any thread. Checks Cancel before every group.
    SExportAllResult Run();

    void Cancel() { cancel_ = true; }
    // Groups handled so far, for the progress.
    unsigned Done() const { return done_; }
    unsigned Total() const { return static_cast<unsigned>(items_.size()); }

private:
    const std::vector<IconItemRef> items_;
    const GroupSaver save_;
    const Finisher finish_;
    std::atomic<bool> cancel_{false};
    std::atomic<unsigned> done_{0};
};

}  // namespace tw
