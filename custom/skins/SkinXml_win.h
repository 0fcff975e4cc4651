// Reads a skin.xml through the Windows XML document object into the portable element
// tree. Broken input never gets far: a file that is too big, not well-formed, or holds
// too many or too deeply nested elements reads as nothing.
#pragma once

#include <optional>

#include "custom/skins/SkinModel.h"

namespace tw {

// The document element of the file at path, or nullopt.
std::optional<SkinElement> ReadSkinXml(const TStdStr& path);

} // namespace tw
