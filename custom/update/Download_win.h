// One file fetched from a web address with the platform's URL download service, with
// progress reports, a way to cancel, and a size limit.
#pragma once

#include "framework/core/StdStr.h"

#include <cstdint>

namespace tw {

class IDownloadProgress {
public:
    virtual ~IDownloadProgress() = default;
    // The service's own status text, "Downloaded ... of ...", and the percent done.
    virtual void Progress(const TStdStr& status, const TStdStr& progress, int percent) = 0;
    virtual bool ShouldCancel() = 0;
};

// True when the whole file, no larger than maxBytes, is at path. A failed, cancelled or
// oversized download leaves no file there, and says why in failure when one is given. The
// caller must check what the file holds: a server's error page counts as success for the
// service.
bool DownloadFile(const TStdStr& address, const TStdStr& path, std::uint64_t maxBytes, IDownloadProgress* progress,
                  TStdStr* failure = nullptr);

}  // namespace tw
