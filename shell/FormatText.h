// FormatText lives beside Translate in the portable core now; this name still reaches it.
#pragma once

#include "framework/core/FormatText.h"
