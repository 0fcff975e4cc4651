// The platform loader: LoadLibraryExA as a data file and the resource functions of kernel32.
#pragma once

#include "icon_engine/ResourceModule.h"

namespace tw {

const IResourceLoader& Win32ResourceLoader();

}  // namespace tw
