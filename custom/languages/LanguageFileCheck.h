// Whether a language file that came from elsewhere (the update check's download) may be
// put where the program reads its languages. A file is taken only when it is text in the
// code page, every line of it is a comment, a section header or "key=value", and its
// [String] section translates most of the English identifiers: anything else (an error
// page, random bytes behind a plausible header, a stub) would replace a working
// translation with garbage.
#pragma once

#include "framework/core/StdStr.h"

#include <set>

namespace tw {

// text is the whole file; englishIds the identifiers of English.lng's [String] section.
// Lines before the first section header, blank lines and lines starting with ";" or "#"
// are comments. "Most" is more than half; with no English identifiers nothing is taken.
bool IsAcceptableLanguageText(const TStdStr& text, const std::set<TStdStr>& englishIds);

// The same for the file at path, judged against the English file at englishPath; false
// when either cannot be read or path holds more than maxBytes.
bool IsAcceptableLanguageFile(const TStdStr& path, const TStdStr& englishPath, std::size_t maxBytes);

}  // namespace tw
