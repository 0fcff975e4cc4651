// "Send to support": hands the crash report to the user's mail program, addressed to the
// support address.
#pragma once

#include <windows.h>

#include <string>

namespace tw {

// Hands Simple MAPI a mail to support with the report attached and its first lines as the
// body. Where Simple MAPI is missing or refuses the mail, opens a "mailto:" link instead,
// which cannot carry the file: its body names the report and quotes its first lines.
void SendReportToSupport(HWND owner, const std::string& reportPath, const std::string& reportText);

}  // namespace tw
