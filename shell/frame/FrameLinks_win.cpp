#include "shell/frame/FrameLinks.h"

#include <windows.h>
#include <shellapi.h>

#include <utility>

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

void OpenLink(void* owner, const std::string& link)
{
    const int kShow = SW_SHOW;  // 5
    if (Opener()) {
        Opener()(owner, link, kShow);
        return;
    }
    ::ShellExecuteA(static_cast<HWND>(owner), "open", link.c_str(), nullptr, nullptr, kShow);
}

}  // namespace links
}  // namespace tw
