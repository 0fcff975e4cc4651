#include "custom/IniFile.h"

namespace tw {
}  // namespace tw
