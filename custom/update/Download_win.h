// One file fetched from a web address over HTTP(S) with WinINet, with progress reports, a way
// to cancel, and limits on size, redirects and time, so that no server can keep a check alive.
#pragma once

#include "framework/core/StdStr.h"

#include <cstdint>

namespace tw {

class IDownloadProgress {
public:
    virtual ~IDownloadProgress() = default;
    // The address being read, the bytes so far and the total (0: unknown). Called on the
    // downloading thread: texts for the user are built where they are shown.
    virtual void Progress(const TStdStr& address, std::uint64_t done, std::uint64_t total) = 0;
    virtual bool ShouldCancel() = 0;
};

struct SDownloadLimits {
    std::uint64_t maxBytes = 64 * 1024;
    int maxRedirects = 10;
    // Connecting, sending and each wait for more bytes; a server that stays silent this long
    // ends the download.
    std::uint32_t noProgressMs = 30000;
    // The whole download, redirects included: a server that drips a byte at a time ends too.
    std::uint32_t totalMs = 120000;
};

// True when the whole file, answered with HTTP status 200 and no larger than the limit,
// is at path. A failed, cancelled, oversized or overdue download leaves no file there, and
// says why in failure when one is given. The caller must still check what the file holds.
bool DownloadFile(const TStdStr& address, const TStdStr& path, const SDownloadLimits& limits,
                  IDownloadProgress* progress, TStdStr* failure = nullptr);

}  // namespace tw
