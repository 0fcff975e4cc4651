// Who the program is to the system: its maker and name, the window class by which other
// programs (a second start, the shutdown library) find it, and the registry keys under which
// it keeps its settings and its recent files. Every place that needs one takes it from here.
#pragma once

#define TW_IDENTITY_COMPANY "Vexmoor"
#define TW_IDENTITY_PRODUCT "Tarnwick"

namespace tw {
namespace product {

constexpr const char kCompany[] = TW_IDENTITY_COMPANY;
// The name shown in the title and the About box, and the version text beside it.
constexpr const char kName[] = TW_IDENTITY_PRODUCT;
constexpr const char kVersionText[] = "v1.9";

constexpr const char kMainWindowClass[] = TW_IDENTITY_COMPANY " " TW_IDENTITY_PRODUCT;
// Below HKEY_CURRENT_USER.
constexpr const char kProductKeyPath[] = "software\\" TW_IDENTITY_COMPANY "\\" TW_IDENTITY_PRODUCT;
constexpr const char kRecentFilesKeyPath[] = "SOFTWARE\\" TW_IDENTITY_COMPANY "\\" TW_IDENTITY_PRODUCT "\\Mru";

}  // namespace product
}  // namespace tw

#undef TW_IDENTITY_COMPANY
#undef TW_IDENTITY_PRODUCT
