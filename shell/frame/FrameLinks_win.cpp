/*
 * Builds the support mail link, accepts only links with the three allowed schemes, and opens them
 * through the shell or through an opener installed by tests, warning the user when nothing took
 * the link.
 */
#include "shell/frame/FrameLinks.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <utility>

#include "shell/ShowMessage_win.h"
#include "shell/TextCase.h"

namespace tw {
namespace links {
namespace {

LinkOpener& Opener()
{
    static LinkOpener opener;
    return opener;
}

}  // namespace

std::string SupportMailLink()
{
    return std::string("mailto:") + kSupportAddress;
}

void SetLinkOpener(LinkOpener opener)
{
    Opener() = std::move(opener);
}

bool IsOpenableLink(const std::string& link)
{
    for (const char* scheme : {"http://", "https://", "mailto:"}) {
        const std::size_t length = std::strlen(scheme);
        if (link.size() > length && EqualsNoCase(link.substr(0, length), scheme))
            return true;
    }
    return false;
}

bool OpenLink(void* owner, const std::string& link)
{
    if (!IsOpenableLink(link))
        return false;
    const int kShow = SW_SHOW;  // 5
    const bool opened = Opener() ? Opener()(owner, link, kShow)
                                 : reinterpret_cast<INT_PTR>(::ShellExecuteA(static_cast<HWND>(owner), "open",
                                                                             link.c_str(), nullptr, nullptr, kShow)) > 32;
    if (opened)
        return true;
    // Since the link passed the scheme filter, a mailto: link has at least one character after its
    // first seven, and the message shows that part as the address.
    if (EqualsNoCase(link.substr(0, 7), "mailto:"))
        ShowMessage(MB_OK | MB_ICONWARNING, "No mail program opened a message to %1%.", link.substr(7));
    else
        ShowMessage(MB_OK | MB_ICONWARNING, "No web browser opened %1%.", link);
    return false;
}

}  // namespace links
}  // namespace tw
