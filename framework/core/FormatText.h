// Fills "%1%", "%2%", ... of a message text with its arguments. A text that does not fit
// its arguments comes back unchanged rather than lost: these are messages for people, and
// a wrong translation must not end in an exception.
#pragma once

#include "framework/core/StdStr.h"

#include <boost/format.hpp>

#include <initializer_list>

namespace tw {

template <typename... Args>
TStdStr FormatText(const TStdStr& format, const Args&... args)
{
    try {
        boost::format f(format);
        (void)std::initializer_list<int>{((void)(f % args), 0)...};
        return f.str();
    } catch (const std::exception&) {
        return format;
    }
}

}  // namespace tw
