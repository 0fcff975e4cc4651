/*
 * Runs the export loop on whichever thread calls Run. Items are taken in order, each file path is
 * looked up by index, and a CGroupSource is opened only when the path differs from the previous
 * item's. cancel_ and done_ are atomic, so another thread can set one and read the other during
 * the run.
 */
#include "extraction/ExportJob_win.h"

#include <memory>

namespace tw {

CExportAllJob::CExportAllJob(std::vector<IconItemRef> items, GroupSaver save, Finisher finish)
    : items_(std::move(items)), save_(std::move(save)), finish_(std::move(finish))
{
}

SExportAllResult CExportAllJob::Run()
{
    SExportAllResult result;
    result.total = Total();
    // Items of one file follow each other: the file is opened once for all of them.
    std::unique_ptr<CGroupSource> source;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Groups saved before the cancel stay counted, and finish_ still runs with cancelled set.
        if (cancel_) {
            result.cancelled = true;
            break;
        }
        const IconItemRef& item = items_[i];
        const TStdStr path = CIconFileTable::Instance().Get(item.fileIndex);
        // Only neighbouring items share a source: for the order A, B, A, file A is opened twice.
        if (!source || source->Info().GetPath() != path)
            source = std::make_unique<CGroupSource>(path);
        save_(*source, item.groupIndex, i, result);
        ++result.handled;
        ++done_;
    }
    if (finish_)
        finish_(result);
    return result;
}

}  // namespace tw
