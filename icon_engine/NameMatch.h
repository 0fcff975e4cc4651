// Finding typed text in labels and file names, with no regard to letter case: the search of
// the icon view and the --name option of the command line. Which bytes start a double-byte
// character and how a character is lowered are the code page's, so the caller passes them in
// (PlatformTextCase for the program's own text). A match never starts or ends inside a
// double-byte character, and trail bytes are never lowered: in code page 932 the trail byte of
// a character may have the code of 'A' or '\\'.
#pragma once

#include <cstddef>
#include <string_view>

#include "framework/core/StdStr.h"

namespace tw {

struct STextCase {
    // True for the first byte of a double-byte character; nullptr for single-byte text.
    bool (*isLeadByte)(unsigned char c);
    // Lowers one character in place: one byte, or a lead byte and its trail byte. It keeps the
    // character's length. nullptr lowers the letters A-Z only.
    void (*lower)(char* character, std::size_t length);
};

// The rules of the text the program runs with (Platform_posix.cpp, Platform_win.cpp): the
// active code page on Windows; UTF-8 natively, where A-Z are lowered and the bytes of other
// characters compared as they are (no byte of a multi-byte UTF-8 character is ever taken for
// another character, so no lead-byte test is needed).
const STextCase& PlatformTextCase();

class CNameMatcher {
public:
    // An empty text matches everything.
    explicit CNameMatcher(const TStdStr& text, const STextCase& rules = PlatformTextCase());

    bool IsEmpty() const { return text_.empty(); }
    // True when text contains the matcher's text, letter case aside.
    bool Matches(std::string_view text) const;
    // An icon as the search sees it: its label ("shell32.dll - 4") or the name of its source
    // file, but not the folders above it. The path is split by the platform's rules.
    bool MatchesIcon(std::string_view label, const TStdStr& path) const;

private:
    // Lowers text into out, which holds text.size() bytes.
    void Lower(std::string_view text, char* out) const;
    std::size_t CharLength(std::string_view text, std::size_t pos) const;

    STextCase rules_;
    TStdStr text_;  // lowered
};

}  // namespace tw
