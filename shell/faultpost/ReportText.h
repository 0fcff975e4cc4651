// The crash report as the viewer shows and sends it: whatever the file holds, made safe
// for a text control and kept to a size the viewer can carry.
#pragma once

#include <cstddef>
#include <string>

namespace tw {
namespace report {

// At most this much of a report is read; a report is a few dozen kilobytes.
constexpr std::size_t kMaxReportBytes = 4u * 1024u * 1024u;

// Text for an edit control: NUL bytes become '.', every line break "\r\n"; when the file
// was longer than what was read (fileSize > bytes.size()), a last line says so.
std::string ShowableText(const std::string& bytes, unsigned long long fileSize);

// The first lines of a text (at most maxLines, at most maxChars characters in all).
std::string FirstLines(const std::string& text, std::size_t maxLines, std::size_t maxChars);

// "mailto:<address>?subject=...&body=..." with subject and body percent-encoded.
std::string MailtoLink(const std::string& address, const std::string& subject, const std::string& body);

}  // namespace report
}  // namespace tw
