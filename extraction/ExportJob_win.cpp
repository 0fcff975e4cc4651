#include "extraction/ExportJob_win.h"

#include <memory>

#include "extraction/ExportNames.h"
#include "extraction/IconExport_win.h"
#include "icon_engine/IcoFile.h"

namespace tw {

CExportAllJob::CExportAllJob(std::vector<IconItemRef> items, TStdStr folder)
    : items_(std::move(items)), folder_(std::move(folder))
{
}

SExportAllResult CExportAllJob::Run()
{
    SExportAllResult result;
    result.total = Total();
    CIcoFileBatch batch;
    const auto pending = [&batch](const TStdStr& path) { return batch.IsPending(path); };
    // Items of one file follow each other: the file is opened once for all of them.
    std::unique_ptr<CGroupSource> source;
    for (const IconItemRef& item : items_) {
        if (cancel_) {
            result.cancelled = true;
            break;
        }
        const TStdStr path = CIconFileTable::Instance().Get(item.fileIndex);
        if (!source || source->Info().GetPath() != path)
            source = std::make_unique<CGroupSource>(path);
        const TStdStr target =
            FreeIcoPath(folder_, SafeFileName(source->Info().GetGroupName(item.groupIndex)), pending);
        const TStdStr failure = AddGroupToBatch(batch, *source, item.groupIndex, target);
        if (!failure.empty())
            result.failures.push_back(failure);
        ++done_;
    }
    std::vector<TStdStr> failed;
    result.written = static_cast<unsigned>(batch.Commit(&failed).size());
    for (const TStdStr& target : failed)
        result.failures.push_back(WriteFailureText(target));
    return result;
}

}  // namespace tw
