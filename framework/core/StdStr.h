// The string type used throughout the program: narrow multibyte text in the active code
// page (UTF-8 in the native build), with value semantics.
#pragma once

#include <string>

using TStdStr = std::string;
