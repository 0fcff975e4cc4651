// The groups of one named file as the commands see them: the engine's list of groups, read
// with one open module per file rather than one per group, and why a file has none.
#pragma once

#include <memory>

#include "extraction/GroupSource.h"
#include "extraction/PngExport.h"
#include "icon_engine/IcoFile.h"
#include "framework/core/StdStr.h"
#include "icon_engine/FileIconInfo.h"

namespace tw {

// The command line reads a file's groups as the program's "Export All" does.
using CFileGroups = CGroupSource;

// True when the file yields at least one icon group; otherwise reason says why not.
bool YieldsIconGroups(const CFileGroups& groups, TStdStr& reason);

// The PNG files of an export go into batch with the .ico files; failed hears of each image
// that is not saved.
SPngExportSink BatchPngSink(CIcoFileBatch& batch, bool replaceExisting,
                            std::function<void(const TStdStr& path, const TStdStr& reason)> failed);

// "tarnwick-cli: <what>: <reason>"
TStdStr CliError(const TStdStr& what, const TStdStr& reason);

}  // namespace tw
