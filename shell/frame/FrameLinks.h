// The program's identity and where it points its users: the maker's pages and the support
// address. Every place that shows or opens one of them takes it from here.
#pragma once

#include <functional>
#include <string>

#include "shell/ProductIdentity.h"

namespace tw {
namespace links {

constexpr const char kProductPage[] = "https://tarnwick.example.org/";
constexpr const char kDownloadPage[] = "https://tarnwick.example.org/download.html";
constexpr const char kSupportAddress[] = "support@tarnwick.example.org";

// "mailto:" followed by the support address.
std::string SupportMailLink();

// http://, https:// or mailto: with something after it. Only such links are opened: a link
// taken from a language file, a skin or a downloaded file may name a program or a file.
bool IsOpenableLink(const std::string& link);

// Opens a link with the shell ("open", show command 5) on behalf of owner (an HWND). When
// no program takes it (no browser, no mail program), a message says so. False when the
// link was not opened. Tests replace the opener (true: a program took the link) to see
// what would be opened; an empty function restores the shell.
using LinkOpener = std::function<bool(void* owner, const std::string& link, int showCommand)>;
void SetLinkOpener(LinkOpener opener);
bool OpenLink(void* owner, const std::string& link);

}  // namespace links
}  // namespace tw
