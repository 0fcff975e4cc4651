// The file-based resource module: reads the resource directory of a PE/COFF image straight
// from the file, fetching only headers, directories and the resource bytes asked for.
#pragma once

#include "icon_engine/ResourceModule.h"

#include <memory>

namespace tw {

const IResourceLoader& FileResourceLoader();

// The same reader over any byte source (tests and fuzzing use memory). The module keeps a
// reference to source, which must outlive it.
std::unique_ptr<IResourceModule> OpenPeResources(const IByteSource& source, ReadStatus* status = nullptr);

}  // namespace tw
