#include "icon_engine/NameMatch.h"

#include <cstring>

namespace tw {

CNameMatcher::CNameMatcher(const TStdStr& text, const STextCase& rules) : rules_(rules), text_(Lowered(text))
{
}

std::size_t CNameMatcher::CharLength(const TStdStr& text, std::size_t pos) const
{
    const bool lead = rules_.isLeadByte && rules_.isLeadByte(static_cast<unsigned char>(text[pos]));
    return lead && pos + 1 < text.size() ? 2 : 1;
}

TStdStr CNameMatcher::Lowered(const TStdStr& text) const
{
    TStdStr lower = text;
    for (std::size_t pos = 0; pos < lower.size();) {
        const std::size_t length = CharLength(text, pos);
        if (rules_.lower)
            rules_.lower(&lower[pos], length);
        else if (length == 1 && lower[pos] >= 'A' && lower[pos] <= 'Z')
            lower[pos] = static_cast<char>(lower[pos] - 'A' + 'a');
        pos += length;
    }
    return lower;
}

bool CNameMatcher::Matches(const TStdStr& text) const
{
    if (text_.empty())
        return true;
    if (text.size() < text_.size())
        return false;
    const TStdStr lower = Lowered(text);
    // Characters are found from the front of the original text, whose bytes decide where
    // each one starts; a match must begin and end on such a boundary.
    std::size_t pos = 0;
    while (pos + text_.size() <= lower.size()) {
        if (std::memcmp(lower.data() + pos, text_.data(), text_.size()) == 0) {
            std::size_t end = pos;
            while (end < pos + text_.size())
                end += CharLength(text, end);
            if (end == pos + text_.size())
                return true;
        }
        pos += CharLength(text, pos);
    }
    return false;
}

}  // namespace tw
