// Resource identifiers of Faultpost.exe.
#pragma once

#define IDD_FAULTPOST 100
#define IDI_FAULTPOST 101
// The control identifiers stay clear of IDOK and IDCANCEL, which OnCommand also handles.
#define IDC_REPORT_TEXT 1001
#define IDC_COPY_REPORT 1002
#define IDC_SAVE_REPORT 1003
#define IDC_SEND_REPORT 1004
#define IDC_OPEN_FOLDER 1005
