/*
 * Print formats each piece with wvsprintfA straight into the buffer after the current fill, and
 * Flush writes that fill to the file. A report is therefore Open, any number of Print calls, then
 * a final Flush whose result tells whether every write was complete.
 */
#include "shell/crash/CrashReportOutput_win.h"

#include <cstdarg>

namespace tw {

void CCrashReportOutput::Print(const char* format, ...)
{
    if (fill_ > kFlushThreshold)
        Flush();
    va_list args;
    va_start(args, format);
    int written = wvsprintfA(buffer_ + fill_, format, args);
    va_end(args);
    if (written > 0)
        fill_ += written;
}

bool CCrashReportOutput::Flush()
{
    if (fill_ > 0) {
        DWORD done = 0;
        if (!WriteFile(file_, buffer_, static_cast<DWORD>(fill_), &done, nullptr) || done != static_cast<DWORD>(fill_))
            failed_ = true;
    }
    // The fill is dropped even after a failed write; failed_ stays set until the next Open.
    fill_ = 0;
    return !failed_;
}

void FormatReportTime(const FILETIME& time, char* text, int size)
{
    FILETIME local = {};
    WORD date = 0;
    WORD clock = 0;
    // When the buffer is under 64 bytes or a conversion fails, the text is left empty.
    if (size < 64 || !FileTimeToLocalFileTime(&time, &local) || !FileTimeToDosDateTime(&local, &date, &clock)) {
        if (size > 0)
            text[0] = '\0';
        return;
    }
    // A DOS date keeps the day in bits 0-4, the month in bits 5-8 and the years since 1980 above
    // them, so 0x5A6E gives 3/14/2025.
    wsprintfA(text, "%d/%d/%d %02d:%02d:%02d", (date >> 5) & 0x0F, date & 0x1F, (date >> 9) + 1980, clock >> 11,
              (clock >> 5) & 0x3F, (clock & 0x1F) * 2);
}

}  // namespace tw
