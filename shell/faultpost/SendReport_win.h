// "Send to support": hands the crash report to the user's mail program, addressed to the
// support address.
#pragma once

#include <windows.h>

#include <string>

namespace tw {

// Opens a new mail to support; the report file is named, its first lines are the body.
void SendReportToSupport(HWND owner, const std::string& reportPath, const std::string& reportText);

}  // namespace tw
