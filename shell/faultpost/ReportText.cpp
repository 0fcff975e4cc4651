/*
 * Prepares report text for the viewer and for mail. ShowableText normalises raw bytes for an edit
 * control and notes truncation, FirstLines cuts an excerpt, and MailtoLink percent-encodes subject
 * and body byte by byte.
 */
#include "shell/faultpost/ReportText.h"

namespace tw {
namespace report {

std::string ShowableText(const std::string& bytes, unsigned long long fileSize)
{
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 16 + 64);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        // A lone CR, a CRLF pair and a lone LF each become one CRLF, so a\r\nb\nc becomes
        // a\r\nb\r\nc.
        if (c == '\r') {
            text += "\r\n";
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            text += "\r\n";
        } else {
            text += c == '\0' ? '.' : c;
        }
    }
    if (fileSize > bytes.size()) {
        if (!text.empty() && text.back() != '\n')
            text += "\r\n";
        // The size given is the bytes read, rounded down to whole KB: 4194304 bytes read says 4096
        // KB.
        text += "[The report is longer; only its first " + std::to_string(bytes.size() / 1024) +
                " KB are shown.]\r\n";
    }
    return text;
}

std::string FirstLines(const std::string& text, std::size_t maxLines, std::size_t maxChars)
{
    std::size_t end = 0;
    std::size_t lines = 0;
    // The newline ending the last counted line is kept: with maxLines 2, "a\nb\nc" gives "a\nb\n".
    while (end < text.size() && end < maxChars && lines < maxLines) {
        if (text[end] == '\n')
            ++lines;
        ++end;
    }
    return text.substr(0, end);
}

namespace {

std::string PercentEncoded(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Every byte outside the unreserved set is escaped on its own, so byte 0xE9 becomes %E9 and a
    // space becomes %20.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace

std::string MailtoLink(const std::string& address, const std::string& subject, const std::string& body)
{
    return "mailto:" + address + "?subject=" + PercentEncoded(subject) + "&body=" + PercentEncoded(body);
}

}  // namespace report
}  // namespace tw
