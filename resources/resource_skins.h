// Identifiers of the Select Skins page of the Options dialog.
#pragma once

#define IDD_SELECT_SKINS 250
#define IDC_SKIN_DISABLE 25000
#define IDC_SKIN_LIST 25010
#define IDC_SKIN_LINK 25021
#define IDC_SKIN_EMAIL 25022
#define IDC_SKIN_COMMENTS 25023
#define IDC_SKIN_APPLY 25030
