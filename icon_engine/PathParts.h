// Splitting paths the way the icon engine names files. Which bytes separate folders, and which
// bytes start a double-byte character (whose second byte may be 0x5C, the code of '\\'), are
// the platform's: Windows splits at '\\', '/' and ':' and walks characters of the active code
// page; POSIX splits at '/' only, where '\\' is an ordinary file-name character.
#pragma once

#include "framework/core/StdStr.h"

namespace tw {

struct SPathSyntax {
    const char* separators;
    // True for the first byte of a double-byte character; nullptr for single-byte text.
    bool (*isLeadByte)(unsigned char c);
    // Names are UTF-8, whose characters take up to four bytes (none of them a separator).
    bool utf8 = false;
};

// The syntax of the platform the program runs on (Platform_posix.cpp, Platform_win.cpp).
const SPathSyntax& PlatformPathSyntax();

// "C:\\dir\\shell32.dll" -> "shell32.dll"
TStdStr FileNameOf(const TStdStr& path, const SPathSyntax& syntax = PlatformPathSyntax());
// Where FileNameOf starts in path.
std::size_t FileNameStart(const TStdStr& path, const SPathSyntax& syntax = PlatformPathSyntax());
// The extension from the last dot of the file name, dot included: ".dll"; empty when none.
TStdStr ExtensionOf(const TStdStr& path, const SPathSyntax& syntax = PlatformPathSyntax());
// The file name without its extension: "shell32".
TStdStr FileTitleOf(const TStdStr& path, const SPathSyntax& syntax = PlatformPathSyntax());
// The folder part with its trailing separator: "C:\\dir\\"; empty for a bare name.
TStdStr FolderOf(const TStdStr& path, const SPathSyntax& syntax = PlatformPathSyntax());
// text with the single-byte letters A-Z in lower case; double-byte characters stay as they are.
TStdStr LowerAsciiOf(const TStdStr& text, const SPathSyntax& syntax = PlatformPathSyntax());

}  // namespace tw
