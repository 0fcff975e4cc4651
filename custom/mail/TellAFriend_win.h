// Help > Tell A Friend: a ready-made recommendation in the user's mail program.
#pragma once

#include <windows.h>

#include "custom/mail/MailMessage_win.h"

namespace tw {

// Fills in the recommendation's subject and body, in the user's language.
void ComposeRecommendation(MailMessage& mail);
// Composes and sends it; the user picks the recipients in the mail program.
bool TellAFriend(HWND owner);

}  // namespace tw
