// Reading and writing .ico files.
#pragma once

#include "framework/core/StdStr.h"
#include "icon_engine/ByteSource.h"
#include "icon_engine/IconImage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tw {

// Never null; a group without images for a file that cannot be read.
std::unique_ptr<CIconGroup> ReadIcoFile(const TStdStr& path, ReadStatus* status = nullptr);
std::unique_ptr<CIconGroup> ReadIcoBytes(const IByteSource& source, ReadStatus* status = nullptr);

// The complete .ico file for a group. Images without bytes get no entry.
std::vector<std::uint8_t> BuildIcoFile(const CIconGroup& group);

// Replaces path only once the new file is complete: an existing file survives a failed write.
bool WriteIcoFile(const CIconGroup& group, const TStdStr& path);

}  // namespace tw
