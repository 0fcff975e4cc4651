// "Export All" as work for a thread of its own: every listed group read from its file and
// written under a free name into one folder, all files put on the disk together at the end
// (one flush for the batch, as the command line's exports do). The window's thread starts
// it, shows its progress and may cancel it; what was prepared before a cancel is still put
// in place whole, and nothing half-written or temporary stays behind.
#pragma once

#include <atomic>
#include <vector>

#include "framework/core/StdStr.h"
#include "icon_engine/IconFileTable.h"

namespace tw {

struct SExportAllResult {
    unsigned written = 0;
    std::vector<TStdStr> failures;  // one message each
    bool cancelled = false;
    unsigned total = 0;  // groups the export was asked to save
};

class CExportAllJob {
public:
    // items name their files in CIconFileTable; the job keeps its own copy of them.
    CExportAllJob(std::vector<IconItemRef> items, TStdStr folder);

    // The work itself; any thread. Checks Cancel before every group.
    SExportAllResult Run();

    void Cancel() { cancel_ = true; }
    // Groups handled so far, for the progress.
    unsigned Done() const { return done_; }
    unsigned Total() const { return static_cast<unsigned>(items_.size()); }

private:
    const std::vector<IconItemRef> items_;
    const TStdStr folder_;
    std::atomic<bool> cancel_{false};
    std::atomic<unsigned> done_{0};
};

}  // namespace tw
