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

// Opens a link with the shell ("open", show command 5) on behalf of owner (an HWND).
// Tests replace the opener to see what would be opened; an empty function restores the
// shell.
using LinkOpener = std::function<void(void* owner, const std::string& link, int showCommand)>;
void SetLinkOpener(LinkOpener opener);
void OpenLink(void* owner, const std::string& link);

}  // namespace links
}  // namespace tw
