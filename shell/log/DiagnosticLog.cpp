/*
 * Writes the program's diagnostic messages as an HTML document to a file, to the debugger, or
 * both, according to the options on top of a stack. Each LogElement queues itself when built; its
 * start tag goes out only with the next written message, and its end tag on destruction only if
 * that start tag was written, so a section with no messages leaves no trace. The first message
 * written starts the document: the HTML root, a head holding the meta entries, title and style,
 * then the body. The file is opened lazily, truncated, with a temporary-folder path as fallback.
 */
#include "shell/log/DiagnosticLog.h"

#include "shell/ProgramLocation.h"
#include "shell/ShellPlatform.h"

#include <algorithm>

namespace tw {

// Written into the head's Style element; SetStyle with empty text restores it.
const char* const DiagnosticLog::kDefaultStyle =
    "img{border:0}\n"
    "body{font-size:10pt;font-style:normal;color:#000033;background-color:#ffffff;scrollbar-face-color:#44AA99;"
    "scrollbar-arrow-color:#EE0000;scrollbar-track-color:#4477AA;scrollbar-base-color:#000000;"
    "scrollbar-highlight-color:#44DD77;scrollbar-darkshadow-color:#117744;scrollbar-shadow-color:#447711;"
    "scrollbar-3dlight-color:#114477;}\n"
    "table,td{font-size:10pt}\n"
    ".p10c{background-color:#336699;color:white;font-size:10.5pt}\n"
    ".p9c{background-color:#336699;color:white;font-size:9pt}\n"
    ".hits{color:#FF9966;font-weight:bold}\n"
    ".aname{color:#CC3366;font-weight:bold;font-size:10.5pt}\n"
    ".title{font-size:11.5pt;font-weight:bold}";

// Queues the element at once, so start tags follow the order of construction; elements are scope
// objects, so their end tags close in reverse order and nest.
LogElement::LogElement(DiagnosticLog& log, TStdStr name, bool hasEndTag, std::map<TStdStr, TStdStr> attributes)
    : log_(log), name_(std::move(name)), hasEndTag_(hasEndTag), attributes_(std::move(attributes))
{
    log_.Push(this);
}

LogElement::~LogElement()
{
    try {
        log_.ElementClosed(this);
    } catch (...) {
        // A log that cannot write its end tag is no reason to fail the caller.
    }
}

TStdStr LogElement::StartTag() const
{
    // Attribute values are written as given, without quotes or escaping: {"name","x"} gives a tag
    // reading meta name=x.
    TStdStr tag = "\n<" + name_;
    for (const auto& attribute : attributes_)
        tag += " " + attribute.first + "=" + attribute.second;
    return tag + ">";
}

TStdStr LogElement::EndTag() const
{
    // An element built without an end tag, such as meta, closes with nothing.
    return hasEndTag_ ? "</" + name_ + ">\n" : TStdStr();
}

namespace {
// A normal user cannot write into Program Files; the log then goes where the crash report goes.
TStdStr TemporaryLogPath()
{
    // With no temporary folder the fallback is empty, and OpenFile then skips it.
    const TStdStr temp = platform::TemporaryFolder();
    return temp.empty() ? TStdStr() : temp + DiagnosticLog::kDefaultFileName;
}
}  // namespace

DiagnosticLog& DiagnosticLog::Instance()
{
    // Built on first use, with the program folder as first choice and the temporary folder as
    // fallback.
    static DiagnosticLog instance(ProgramLocation::Instance().ProgramFolder() + kDefaultFileName, TemporaryLogPath());
    return instance;
}

DiagnosticLog::DiagnosticLog(TStdStr filePath, TStdStr fallbackPath)
    : title_(kDefaultTitle), style_(kDefaultStyle), fallbackPath_(std::move(fallbackPath))
{
    SetFilePath(filePath);
    // Built here, the body is the first element queued; its start tag follows the head with the
    // first message.
    body_ = new LogElement(*this, "Body");
}

DiagnosticLog::~DiagnosticLog()
{
    try {
        // The body goes before the root so that its end tag precedes the HTML end tag.
        delete body_;
        delete root_;
        file_.close();
    } catch (...) {
        // The log dies at process end; nothing may escape it.
    }
}

void DiagnosticLog::SetTitle(const TStdStr& title)
{
    title_ = title.empty() ? TStdStr(kDefaultTitle) : title;
}

void DiagnosticLog::SetStyle(const TStdStr& style)
{
    style_ = style.empty() ? TStdStr(kDefaultStyle) : style;
}

void DiagnosticLog::AddMeta(TStdStr name, TStdStr content)
{
    meta_.emplace_back(std::move(name), std::move(content));
}

void DiagnosticLog::SetFilePath(const TStdStr& path)
{
    // An empty path means the default file name in the program folder.
    filePath_ = path.empty() ? ProgramLocation::Instance().ProgramFolder() + kDefaultFileName : path;
}

void DiagnosticLog::PopOptions()
{
    // The bottom entry is never popped, so CurrentOptions always has a set to read.
    if (options_.size() > 1)
        options_.pop_back();
}

TStdStr DiagnosticLog::LevelName(std::uint32_t level)
{
    switch (level) {
    case kCritical: return "CRIT";
    case kError: return "ERR";
    case kWarning: return "WARN";
    case kInfo: return "INFO";
    default: return TStdStr();
    }
}

// Makes text safe inside the body and keeps its line breaks: "a<b\n" becomes "a&lt;b<br>\n".
TStdStr DiagnosticLog::Escape(const TStdStr& text)
{
    TStdStr out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '>': out += "&gt;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "<br>\n"; break;
        default: out += c;
        }
    }
    return out;
}

void DiagnosticLog::Write(std::uint32_t level, const TStdStr& text, bool raw)
{
    // Levels are bit flags tested against the mask, so level 0 is never written.
    if ((levelMask_ & level) == 0)
        return;
    // Without its file the message is dropped whole, and the head waits for a message
    // that can be written, so that it is never lost from the top of the document.
    if ((CurrentOptions() & kFile) && !OpenFile())
        return;
    if (!documentStarted_)
        StartDocument(level);
    std::vector<LogElement*> pending;
    // Swapping empties the queue, so each queued start tag goes out once, before the message that
    // needed it.
    pending.swap(pending_);
    for (LogElement* element : pending)
        WriteLine(level, element->StartTag(), true);
    // A raw message is neither escaped nor given a time stamp or thread id, and is not sent to the
    // debugger.
    WriteLine(level, text, raw, !raw && !rawMode_);
}

void DiagnosticLog::WriteSystemError(std::uint32_t code)
{
    Write(defaultLevel_, platform::SystemErrorText(code) + "\n", false);
}

void DiagnosticLog::StartDocument(std::uint32_t level)
{
    // Set first: the head's elements below write their end tags on destruction, which
    // ElementClosed does only once the document has started.
    documentStarted_ = true;
    // The body and any element opened before the first message follow the head.
    std::vector<LogElement*> afterHead;
    afterHead.swap(pending_);
    auto flushStartTags = [&] {
        std::vector<LogElement*> pending;
        pending.swap(pending_);
        for (LogElement* element : pending)
            WriteLine(level, element->StartTag(), true);
    };

    root_ = new LogElement(*this, "HTML");
    flushStartTags();
    {
        LogElement head(*this, "Head");
        flushStartTags();
        for (const auto& entry : meta_) {
            LogElement meta(*this, "meta", false, {{entry.first, entry.second}});
            flushStartTags();
        }
        {
            LogElement title(*this, "Title");
            flushStartTags();
            WriteLine(level, rawMode_ ? title_ : Escape(title_), true);
        }
        {
            LogElement style(*this, "Style");
            flushStartTags();
            WriteLine(level, style_, true);
        }
    }
    pending_ = std::move(afterHead);
}

void DiagnosticLog::ElementClosed(LogElement* element)
{
    auto it = std::find(pending_.begin(), pending_.end(), element);
    if (it != pending_.end()) {
        // Its start tag never went out, so neither does its end tag.
        pending_.erase(it);
        return;
    }
    // End tags bypass the level mask: a document whose messages are filtered still closes.
    if (documentStarted_)
        WriteLine(defaultLevel_, element->EndTag(), true);
}

// While closed, each call tries again; the fallback is used only when it is non-empty and differs
// from the failed path, and on success becomes the path.
bool DiagnosticLog::OpenFile()
{
    if (!file_.is_open()) {
        file_.clear();
        file_.open(filePath_, std::ios::out | std::ios::trunc | std::ios::binary);
    }
    if (!file_.is_open() && !fallbackPath_.empty() && fallbackPath_ != filePath_) {
        file_.clear();
        file_.open(fallbackPath_, std::ios::out | std::ios::trunc | std::ios::binary);
        if (file_.is_open())
            filePath_ = fallbackPath_;
    }
    return file_.is_open();
}

bool DiagnosticLog::Flush()
{
    if (!file_.is_open())
        return false;
    file_.flush();
    return true;
}

void DiagnosticLog::WriteLine(std::uint32_t level, const TStdStr& text, bool rawMessage, bool escape)
{
    const std::uint32_t options = CurrentOptions();
    if (options & kFile) {
        if (!OpenFile())
            return;
        TStdStr line;
        if (!rawMessage) {
            if (options & kTimeStamp)
                line += platform::LocalTimeStamp() + " ";
            if (options & kThreadId)
                line += "(" + std::to_string(platform::CurrentThreadId()) + "): ";
        }
        line += escape ? Escape(text) : text;
        file_ << line;
        // Serious messages are flushed at once so that they reach the file even if the process
        // ends soon after.
        if (level == kCritical || level == kError || level == kWarning)
            file_.flush();
    }
    if ((options & kDebugger) && !rawMessage) {
        // A debugger callback, when set, replaces the platform's debug output; the level prefix
        // and the unescaped text go out as two calls.
        auto output = debugger_ ? debugger_ : [](const char* s) { platform::DebugOutput(s); };
        output(("Z3U:(" + LevelName(level) + ") :").c_str());
        output(text.c_str());
    }
}

}  // namespace tw
