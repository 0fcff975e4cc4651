#include "shell/faultpost/SendReport_win.h"

#include <mapi.h>
#include <shellapi.h>

#include "custom/mail/MailMessage_win.h"
#include "shell/faultpost/ReportText.h"
#include "shell/frame/FrameLinks.h"

namespace tw {
namespace {

// A mailto: link passes through the shell and the mail program: keep it short.
const std::size_t kBodyLines = 12;
const std::size_t kBodyChars = 1200;

std::string FileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// True when the mail program took the mail, or the user cancelled it there: either way the
// user has had their say, and a second mail window would only get in the way.
bool SendThroughMapi(HWND owner, const std::string& reportPath, const std::string& subject,
                     const std::string& reportText)
{
    MailMessage mail;
    if (!mail.Available())
        return false;
    // A refusal falls back to the link; a message box about it first would only puzzle.
    mail.SetErrorReporter([](const TStdStr&, const TStdStr&) {});
    mail.recipients[MailMessage::kTo] = {links::kSupportAddress};
    mail.attachments = {{reportPath, FileName(reportPath)}};
    mail.subject = subject;
    mail.body = "The crash report " + FileName(reportPath) + " is attached. It begins:\r\n\r\n" +
                report::FirstLines(reportText, kBodyLines, kBodyChars);
    return mail.Send(owner) || mail.LastError() == MAPI_USER_ABORT;
}

}  // namespace

void SendReportToSupport(HWND owner, const std::string& reportPath, const std::string& reportText)
{
    const std::string subject = "Tarnwick crash report " + FileName(reportPath);
    if (SendThroughMapi(owner, reportPath, subject, reportText))
        return;
    std::string body = "Please attach the crash report " + reportPath + ". It begins:\r\n\r\n" +
                       report::FirstLines(reportText, kBodyLines, kBodyChars);
    std::string link = report::MailtoLink(links::kSupportAddress, subject, body);
    if (reinterpret_cast<INT_PTR>(::ShellExecuteA(owner, "open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32)
        return;
    // Nothing took the mail: the user can still send the report by hand.
    const std::string text = std::string("No mail program answered. Please send the crash report\n") + reportPath +
                             "\nto " + links::kSupportAddress + ".";
    ::MessageBoxA(owner, text.c_str(), "Tarnwick crash report", MB_OK | MB_ICONWARNING);
}

}  // namespace tw
