#include "shell/faultpost/SendReport_win.h"

#include <shellapi.h>

#include "shell/faultpost/ReportText.h"
#include "shell/frame/FrameLinks.h"

namespace tw {
namespace {

const char kSubject[] = "Tarnwick crash report";
// A mailto: link passes through the shell and the mail program: keep it short.
const std::size_t kBodyLines = 12;
const std::size_t kBodyChars = 1200;

}  // namespace

void SendReportToSupport(HWND owner, const std::string& reportPath, const std::string& reportText)
{
    std::string body = "Please attach the crash report " + reportPath + ". It begins:\r\n\r\n" +
                       report::FirstLines(reportText, kBodyLines, kBodyChars);
    std::string link = report::MailtoLink(links::kSupportAddress, kSubject, body);
    ::ShellExecuteA(owner, "open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace tw
