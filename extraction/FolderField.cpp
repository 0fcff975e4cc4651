/*
 * Trims the text, then drops one pair of enclosing quotes and trims what they held.
 */
#include "extraction/FolderField.h"

namespace tw {

TStdStr TrimBlanks(const TStdStr& text)
{
    const char* const blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == TStdStr::npos)
        return TStdStr();
    // For example, "  ab " gives first 2 and last 3, so the result is substr(2, 2), which is "ab".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

TStdStr FolderFieldText(const TStdStr& text)
{
    const TStdStr trimmed = TrimBlanks(text);
    if (trimmed.size() >= 2 && trimmed.front() == '"' && trimmed.back() == '"')
        return TrimBlanks(trimmed.substr(1, trimmed.size() - 2));
    return trimmed;
}

}  // namespace tw
