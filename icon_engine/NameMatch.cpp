#include "icon_engine/NameMatch.h"

#include <cstring>

#include "icon_engine/PathParts.h"

namespace tw {

CNameMatcher::CNameMatcher(const TStdStr& text, const STextCase& rules) : rules_(rules), text_(text)
{
    Lower(text, &text_[0]);
}

std::size_t CNameMatcher::CharLength(std::string_view text, std::size_t pos) const
{
    const bool lead = rules_.isLeadByte && rules_.isLeadByte(static_cast<unsigned char>(text[pos]));
    return lead && pos + 1 < text.size() ? 2 : 1;
}

void CNameMatcher::Lower(std::string_view text, char* out) const
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = CharLength(text, pos);
        std::memcpy(out + pos, text.data() + pos, length);
        if (rules_.lower)
            rules_.lower(out + pos, length);
        else if (length == 1 && out[pos] >= 'A' && out[pos] <= 'Z')
            out[pos] = static_cast<char>(out[pos] - 'A' + 'a');
        pos += length;
    }
}

bool CNameMatcher::Matches(std::string_view text) const
{
    if (text_.empty())
        return true;
    if (text.size() < text_.size())
        return false;
    // A search runs over thousands of labels at every keystroke: short ones are lowered on
    // the stack rather than in a new string each.
    char small[512];
    TStdStr large;
    char* lower = small;
    if (text.size() > sizeof small) {
        large.resize(text.size());
        lower = &large[0];
    }
    Lower(text, lower);
    // Characters are found from the front of the original text, whose bytes decide where
    // each one starts; a match must begin and end on such a boundary.
    std::size_t pos = 0;
    while (pos + text_.size() <= text.size()) {
        if (std::memcmp(lower + pos, text_.data(), text_.size()) == 0) {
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

bool CNameMatcher::MatchesIcon(std::string_view label, const TStdStr& path) const
{
    return Matches(label) || Matches(std::string_view(path).substr(FileNameStart(path)));
}

}  // namespace tw
