// Whether a .bmp file's headers describe pixels the file really holds. The system's bitmap
// loader trusts the headers: a file cut short, or one whose header claims more than it
// carries, makes it read past the end of the file and fault. Portable, so it is tested
// natively; the Win32 loader that uses it is framework/win/BitmapFile_win.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tw {
namespace bitmapfile {

// Enough of the file's start for every header: file and info header, colour masks and
// the largest colour table.
constexpr std::size_t kHeadBytes = 14 + 124 + 12 + 256 * 4;
// Bitmaps the program draws from files are small; these bounds keep a hostile file from
// claiming huge memory.
constexpr std::uint64_t kMaxFileBytes = 16 * 1024 * 1024;
constexpr std::int64_t kMaxSide = 4096;

// head is the file's first bytes (all of them for a file shorter than kHeadBytes),
// fileSize the whole file's size. True for an uncompressed (or bit-field) bitmap of 1, 4,
// 8, 16, 24 or 32 bits per pixel, at most kMaxSide pixels wide and high, whose colour
// table and pixels lie within the file.
bool Fits(const std::string& head, std::uint64_t fileSize);

}  // namespace bitmapfile
}  // namespace tw
