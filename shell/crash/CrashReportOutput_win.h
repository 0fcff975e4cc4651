// The crash report's output: a fixed buffer filled with wvsprintfA and written with plain
// file calls, so that it still works in a process whose heap may be damaged.
#pragma once

#include <windows.h>

namespace tw {

class CCrashReportOutput {
public:
    static const int kBufferSize = 8192;
    // Past this fill the buffer is written out before the next piece is formatted, so a
    // piece (at most 1024 characters, the limit of wvsprintfA) always fits.
    static const int kFlushThreshold = 7168;

    CCrashReportOutput() = default;
    CCrashReportOutput(const CCrashReportOutput&) = delete;
    CCrashReportOutput& operator=(const CCrashReportOutput&) = delete;

    // Starts a report in file, with an empty buffer.
    void Open(HANDLE file)
    {
        file_ = file;
        fill_ = 0;
        failed_ = false;
    }
    void Print(const char* format, ...);
    // Writes the buffer out; false once any write since Open fell short.
    bool Flush();

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    char buffer_[kBufferSize];
    int fill_ = 0;
    bool failed_ = false;
};

// "%d/%d/%d %02d:%02d:%02d" (month, day, year, hour, minute, second) of a file time in
// local time; the seconds go through the MS-DOS form and so come in steps of two.
void FormatReportTime(const FILETIME& time, char* text, int size);

}  // namespace tw
