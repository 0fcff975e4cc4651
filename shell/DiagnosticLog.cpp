#include "shell/DiagnosticLog.h"

namespace tw {
}  // namespace tw
