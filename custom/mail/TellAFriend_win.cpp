/*
 * Fills a MailMessage with a translated recommendation subject and a body naming the product and
 * download pages, then sends it; the user sees a warning only when no mail program answered,
 * because MailMessage reports failures of the send itself.
 */
#include "custom/mail/TellAFriend_win.h"

#include "framework/core/Translation.h"
#include "framework/core/FormatText.h"
#include "shell/frame/FrameLinks.h"
#include "shell/ShowMessage_win.h"

namespace tw {

void ComposeRecommendation(MailMessage& mail)
{
    mail.subject = Translate("Recommend an excellent icon tool: Tarnwick");
    mail.body = FormatText(Translate("Website: %1%\nDownload: %2%"), links::kProductPage, links::kDownloadPage);
}

bool TellAFriend(HWND owner)
{
    MailMessage mail;
    ComposeRecommendation(mail);
    if (mail.Send(owner))
        return true;
    if (!mail.MailProgramAnswered())
        ShowMessage(MB_OK | MB_ICONWARNING, "No mail program answered: the recommendation could not be handed to one.");
    return false;
}

}  // namespace tw
