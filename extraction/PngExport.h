// Saving the images of a group as PNG files, one per image, named "<label>-<w>x<h>.png". The
// command line's exports and the program's "Export All as PNG" name and build their files
// here; each writes them its own way (in one batch, or one by one).
#pragma once

#include "framework/core/StdStr.h"
#include "icon_engine/IconImage.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tw {

struct SPngExportSink {
    // The files of the same run that are not on the disk yet (may be empty).
    std::function<bool(const TStdStr& path)> taken;
    // Writes one file; false, with the reason, when it could not be written.
    std::function<bool(const TStdStr& path, const std::vector<std::uint8_t>& png, TStdStr& reason)> write;
    // Called for each image that is not saved, with its target and the reason.
    std::function<void(const TStdStr& path, const TStdStr& reason)> failed;
    bool replaceExisting = false;
};

// Saves every readable image of group into folder; empty slots are passed over. Returns the
// number of files written.
unsigned ExportGroupPngs(const CIconGroup& group, const TStdStr& label, const TStdStr& folder,
                         const SPngExportSink& sink);

}  // namespace tw
