// Message boxes with the program's name as caption and its main window as owner.
#pragma once

#include "framework/core/StdStr.h"
#include "framework/core/Translation.h"
#include "framework/core/FormatText.h"


namespace tw {

// MessageBoxA with the text as given; returns its result.
int ShowMessageText(unsigned style, const TStdStr& text);

// Translates the format, fills "%1%", "%2%", ... with the arguments and shows it. A format
// that does not fit its arguments is shown as it is rather than lost.
template <typename... Args>
int ShowMessage(unsigned style, const TStdStr& format, const Args&... args)
{
    return ShowMessageText(style, FormatText(Translate(format), args...));
}

}  // namespace tw
