#include "custom/mail/TellAFriend_win.h"

#include "framework/core/Translation.h"
#include "framework/core/FormatText.h"
#include "shell/frame/FrameLinks.h"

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
    return mail.Send(owner);
}

}  // namespace tw
