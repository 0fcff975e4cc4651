// Reading and writing .ico files.
#pragma once

#include "framework/core/StdStr.h"
#include "icon_engine/ByteSource.h"
#include "icon_engine/IconImage.h"
#include "icon_engine/Platform.h"
#include "icon_engine/ReadBudget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tw {

// Never null; a group without images for a file that cannot be read. A directory that does
// not fit in the file gives idCount empty slots. budget nullptr: the group is the whole file.
// kind kCursor reads a .cur file: its entries hold hotspots where an .ico file's hold depths.
std::unique_ptr<CIconGroup> ReadIcoFile(const TStdStr& path, ReadStatus* status = nullptr,
                                        CReadBudget* budget = nullptr, EGroupKind kind = EGroupKind::kIcon);
std::unique_ptr<CIconGroup> ReadIcoBytes(const IByteSource& source, ReadStatus* status = nullptr,
                                         CReadBudget* budget = nullptr, EGroupKind kind = EGroupKind::kIcon);

// The complete .ico file for a group, or .cur file for a cursor group. Slots too short to hold
// an image header (empty ones included) get no entry.
std::vector<std::uint8_t> BuildIcoFile(const CIconGroup& group);

// True when the group has an image that a header can be read from: a group without one has
// nothing to export.
bool HasReadableImage(const CIconGroup& group);

// A free name beside target for the file that is moved over it once complete: short, and
// within the system's path limit whenever target is. Empty when inUse refuses every name tried.
TStdStr TemporaryPathFor(const TStdStr& target,
                         const std::function<bool(const TStdStr&)>& inUse = NameInUse);

// Replaces path only once the new file is complete and on the disk: an existing file survives
// a failed write or a power cut. False, with reason when given, for a group without a readable
// image (nothing is written) or a failed write.
bool WriteIcoFile(const CIconGroup& group, const TStdStr& path, TStdStr* reason = nullptr);

// Any complete file written with the same promise: bytes replace path only once on the disk.
bool WriteFileReplacing(const std::vector<std::uint8_t>& bytes, const TStdStr& path, TStdStr* reason = nullptr);

// Many .ico files written together with the same promise: each goes to a temporary beside its
// target, Commit puts them all on the disk with one request where the system has one, then
// moves each over its target and flushes the folders. A bulk export pays for one flush, not
// one per file. Temporaries not committed are removed.
class CIcoFileBatch {
public:
    CIcoFileBatch() = default;
    CIcoFileBatch(const CIcoFileBatch&) = delete;
    CIcoFileBatch& operator=(const CIcoFileBatch&) = delete;
    ~CIcoFileBatch();

    // False, with reason when given, as WriteIcoFile; nothing is pending then.
    bool Add(const CIconGroup& group, const TStdStr& path, TStdStr* reason = nullptr);
    // Any other complete file (a PNG image) in the same batch.
    bool AddBytes(const std::vector<std::uint8_t>& bytes, const TStdStr& path, TStdStr* reason = nullptr);
    // True when path is the target of a pending file.
    bool IsPending(const TStdStr& path) const;
    // The targets now in place, in the order they were added; failed gets those that are not.
    std::vector<TStdStr> Commit(std::vector<TStdStr>* failed = nullptr);

private:
    std::vector<std::pair<TStdStr, TStdStr>> pending_;  // temporary, target
};

}  // namespace tw
