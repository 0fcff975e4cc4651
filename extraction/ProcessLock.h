// The one lock shared across subsystems: extraction from a file, the icon view's selection
// handling and the export hold it. It is recursive, so a selection made while a file is
// being extracted proceeds on the same thread.
#pragma once

#include <mutex>

namespace tw {

std::recursive_mutex& ProcessLock();

}  // namespace tw
