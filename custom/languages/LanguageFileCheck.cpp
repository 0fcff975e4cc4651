/*
 * Judges a downloaded language file by scanning its text line by line. The whole text must be free
 * of control bytes. Every line after the first header that is not a comment must be a header or
 * key=value. More than half of the English identifiers must have non-empty values in the first
 * [String] section. IsAcceptableLanguageFile gathers the English identifiers through IniFile,
 * reads at most maxBytes + 1 bytes of the candidate, and hands both to IsAcceptableLanguageText.
 */
#include "custom/languages/LanguageFileCheck.h"

#include "custom/ini/IniFile.h"

#include <fstream>
#include <iterator>

namespace tw {
namespace {

const char kString[] = "String";

TStdStr Trim(const TStdStr& text)
{
    // Spaces, tabs and carriage returns are dropped, so CRLF lines trim like LF ones; an all-blank
    // line becomes empty.
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == TStdStr::npos)
        return TStdStr();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// ASCII-only case folding; equal only when both strings end at the same point, so "Strings" does
// not match "String".
bool EqualsNoCase(const TStdStr& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        const char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
        const char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 'a' + 'A') : b[i];
        if (x != y)
            return false;
    }
    return i == a.size() && !b[i];
}

// Text bytes: anything but the control characters other than tab, line feed and
// carriage return (a NUL above all).
bool IsText(const TStdStr& text)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F)
            return false;
    }
    return true;
}

}  // namespace

bool IsAcceptableLanguageText(const TStdStr& text, const std::set<TStdStr>& englishIds)
{
    if (englishIds.empty() || !IsText(text))
        return false;
    bool seenHeader = false;
    bool inString = false;
    bool stringSeen = false;
    std::set<TStdStr> translated;
    std::size_t start = 0;
    // "<=" lets the last line be read, whether or not a line feed follows it; for "a\n" the pass
    // after "a" sees start 2, reads an empty line, skips it, and stops at start 3.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == TStdStr::npos)
            end = text.size();
        const TStdStr line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            const std::size_t close = line.find(']');
            // A "[" line without "]" is neither header nor pair, so the whole file is refused.
            if (close == TStdStr::npos)
                return false;
            seenHeader = true;
            // Only the first [String] section is read by the program.
            inString = !stringSeen && EqualsNoCase(Trim(line.substr(1, close - 1)), kString);
            stringSeen = stringSeen || inString;
            continue;
        }
        if (!seenHeader)
            continue;  // the file's description above its first section
        const std::size_t equals = line.find('=');
        // A line with no "=" or with an empty key refuses the file, in any section after the first
        // header.
        if (equals == TStdStr::npos || Trim(line.substr(0, equals)).empty())
            return false;
        const TStdStr key = Trim(line.substr(0, equals));
        // Keys are compared as written, case included; a duplicate key counts once because
        // translated is a set, and keys English lacks add nothing.
        if (inString && englishIds.count(key) && !Trim(line.substr(equals + 1)).empty())
            translated.insert(key);
    }
    // More than half: with 10 English identifiers, 6 translated pass (12 > 10) and 5 fail (10 > 10
    // is false).
    return translated.size() * 2 > englishIds.size();
}

bool IsAcceptableLanguageFile(const TStdStr& path, const TStdStr& englishPath, std::size_t maxBytes)
{
    std::set<TStdStr> englishIds;
    {
        IniFile english;
        if (!english.Open(englishPath))
            return false;
        for (const auto& pair : english.GetSectionPairs(kString))
            englishIds.insert(pair.first);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    TStdStr text;
    // Reading one byte past the limit tells an oversized file apart: a file of exactly maxBytes
    // yields maxBytes bytes, a longer one maxBytes + 1, which the size test refuses.
    text.resize(maxBytes + 1);
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text.size() <= maxBytes && IsAcceptableLanguageText(text, englishIds);
}

}  // namespace tw
