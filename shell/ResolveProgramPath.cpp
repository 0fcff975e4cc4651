#include "shell/ResolveProgramPath.h"

namespace tw {
}  // namespace tw
