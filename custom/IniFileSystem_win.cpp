#include "custom/IniFileSystem.h"
