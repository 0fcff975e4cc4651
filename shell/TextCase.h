// Comparison without regard to ASCII letter case, as registry names and file paths compare.
#pragma once

#include "framework/core/StdStr.h"

#include <algorithm>

namespace tw {

inline unsigned char FoldAsciiCase(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Negative, zero or positive, as strcmp.
inline int CompareNoCase(const TStdStr& a, const TStdStr& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char ca = FoldAsciiCase(static_cast<unsigned char>(a[i]));
        const unsigned char cb = FoldAsciiCase(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

inline bool EqualsNoCase(const TStdStr& a, const TStdStr& b)
{
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

}  // namespace tw
