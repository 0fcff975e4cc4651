// The process-wide diagnostic log: leveled messages to the debugger and to a small HTML
// document (R3OZev.htm beside the program, or in the user's temporary folder where the
// program's folder cannot be written). The head is written at the first message that
// passes the level mask; the closing tags when the log goes away. Warnings and worse reach
// the disk at once, so that a crash right after them does not take them along.
#pragma once

#include "framework/core/StdStr.h"
#include "framework/core/FormatText.h"


#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace tw {

class DiagnosticLog;

// One HTML element: its start tag goes out with the next message, its end tag when the
// element is destroyed.
class LogElement {
public:
    LogElement(DiagnosticLog& log, TStdStr name, bool hasEndTag = true,
               std::map<TStdStr, TStdStr> attributes = {});
    ~LogElement();
    LogElement(const LogElement&) = delete;
    LogElement& operator=(const LogElement&) = delete;

    TStdStr StartTag() const;
    TStdStr EndTag() const;
    const TStdStr& Name() const { return name_; }

private:
    DiagnosticLog& log_;
    TStdStr name_;
    bool hasEndTag_;
    std::map<TStdStr, TStdStr> attributes_;
};

class DiagnosticLog {
public:
    enum Level : std::uint32_t { kCritical = 2, kError = 4, kWarning = 8, kInfo = 16 };
    enum Options : std::uint32_t { kDebugger = 1, kFile = 2, kTimeStamp = 16, kThreadId = 32 };

    static constexpr const char* kDefaultTitle = "Logs";
    static constexpr const char* kDefaultFileName = "R3OZev.htm";
    static const char* const kDefaultStyle;

    // The single instance; its file lies in the program's folder, else in the temporary one.
    static DiagnosticLog& Instance();

    // The defaults are in place from the start, so no message is lost for want of a path.
    // fallbackPath: see SetFallbackPath.
    explicit DiagnosticLog(TStdStr filePath, TStdStr fallbackPath = TStdStr());
    ~DiagnosticLog();
    DiagnosticLog(const DiagnosticLog&) = delete;
    DiagnosticLog& operator=(const DiagnosticLog&) = delete;

    // A raw message is markup for the file alone: written as it is, without time stamp or
    // thread identifier, and not copied to the debugger.
    void Write(std::uint32_t level, const TStdStr& text, bool raw = false);

    template <typename... Args>
    void WriteFormat(std::uint32_t level, const TStdStr& format, const Args&... args)
    {
        Write(level, FormatText(format, args...), false);
    }

    // The system's text for a Windows error code (0xFFFFFFFF: the last error).
    void WriteSystemError(std::uint32_t code);

    void PushOptions(std::uint32_t options) { options_.push_back(options); }
    // The bottom entry stays.
    void PopOptions();
    std::uint32_t CurrentOptions() const { return options_.back(); }

    void SetLevelMask(std::uint32_t mask) { levelMask_ = mask; }
    std::uint32_t LevelMask() const { return levelMask_; }
    void SetDefaultLevel(std::uint32_t level) { defaultLevel_ = level; }
    // Raw mode only stops the escaping of ordinary messages.
    void SetRawMode(bool raw) { rawMode_ = raw; }
    // Where the debugger copy goes (the system's debugger output unless set; empty restores it).
    void SetDebuggerOutput(std::function<void(const char*)> output) { debugger_ = std::move(output); }
    // Empty texts bring back the defaults. Take effect when the document starts.
    void SetTitle(const TStdStr& title);
    void SetStyle(const TStdStr& style);
    void AddMeta(TStdStr name, TStdStr content);
    // Takes effect at the next open; an empty path brings back R3OZev.htm beside the program.
    void SetFilePath(const TStdStr& path);
    // Where the file goes when it cannot be opened at its path (empty: nowhere else); the
    // file path becomes this one once the file is opened here.
    void SetFallbackPath(const TStdStr& path) { fallbackPath_ = path; }
    const TStdStr& FilePath() const { return filePath_; }

    // Writes what is buffered to the file; false when no file is open.
    bool Flush();

    static TStdStr LevelName(std::uint32_t level);
    static TStdStr Escape(const TStdStr& text);

private:
    friend class LogElement;
    void Push(LogElement* element) { pending_.push_back(element); }
    void ElementClosed(LogElement* element);
    void StartDocument(std::uint32_t level);
    bool OpenFile();  // truncates once per run, at the first message that reaches it
    // The debugger always gets the text as given; the file gets it escaped when asked.
    void WriteLine(std::uint32_t level, const TStdStr& text, bool rawMessage, bool escape = false);

    TStdStr title_;
    TStdStr style_;
    std::vector<std::pair<TStdStr, TStdStr>> meta_;
    TStdStr filePath_;
    TStdStr fallbackPath_;
    std::ofstream file_;
    bool documentStarted_ = false;
    std::uint32_t levelMask_ = 0x7FFFFFFF;
    std::uint32_t defaultLevel_ = kInfo;
    std::vector<std::uint32_t> options_{kDebugger | kFile};
    bool rawMode_ = false;
    std::function<void(const char*)> debugger_;
    std::vector<LogElement*> pending_;
    LogElement* root_ = nullptr;
    LogElement* body_ = nullptr;
};

}  // namespace tw
