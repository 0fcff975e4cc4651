// Identifiers of the program's resources, shared by the resource scripts and the code.
#pragma once

// The main frame: icon, menu, accelerators and title string share this number; bitmap
// 128 is the large toolbar picture strip.
#define IDR_MAINFRAME 128
#define IDI_APP_ICON IDR_MAINFRAME
// Context menus of the icon view and of the image strip.
#define IDR_ICON_VIEW_MENU 131
#define IDR_IMAGE_STRIP_MENU 190

// Dialogs.
#define IDD_ABOUTBOX 100
#define IDD_TOOLBAR_OPTIONS 414
#define IDC_ABOUT_PRODUCT 1000
#define IDC_ABOUT_VERSION 1001
#define IDC_ABOUT_COPYRIGHT 1002
#define IDC_ABOUT_ICON 1003
#define IDC_TEXT_OPTIONS 4096
#define IDC_ICON_OPTIONS 4097

// Bitmaps: toolbar pictures (large: normal, hot, disabled; small: normal, disabled) and
// the shared 16 x 16 pictures of menus and dialogs.
#define IDB_TOOLBAR_LARGE 128
#define IDB_TOOLBAR_LARGE_HOT 129
#define IDB_TOOLBAR_LARGE_DISABLED 130
#define IDB_TOOLBAR_SMALL 152
#define IDB_TOOLBAR_SMALL_DISABLED 513
#define IDB_COMMAND_PICTURES 145
#define IDB_WINDOW_COMMANDS 211
#define IDB_HELP_COMMANDS 212

// Control identifiers of the frame's children.
#define IDW_TOOLBAR 59392
#define IDW_STATUS_BAR 59393
#define IDW_BAND_MENU 60160
#define IDW_BAND_STANDARD 60161
#define IDW_BAND_TOOLS 60199
#define IDW_BAND_FIND 60200
// The find bar in its band, and its controls.
#define IDW_FIND_BAR 59396
#define IDC_FIND_BUTTONS 59397
#define IDC_FIND_SEARCH 59398
#define IDC_FIND_SIZE 59399
// Panes of the status bar after the first (which shows prompts and the idle text).
#define ID_STATUS_PATH_PANE 1
#define ID_STATUS_COUNT_PANE 2

// Commands of menu 128 and the toolbars.
#define ID_EXTRACT_FILE 57601
#define ID_EXTRACT_FOLDER 33959
#define ID_RECENT_FIRST 57616
#define ID_RECENT_LAST 57631
#define ID_APP_EXIT 57665
#define ID_EXPORT 57604
#define ID_COPY_TO_CLIPBOARD 32837
#define ID_VIEW_STATUS_BAR 59393
#define ID_VIEW_STANDARD_BUTTONS 33320
#define ID_VIEW_TOOLS_BAR 33321
#define ID_VIEW_LOCK_TOOLBARS 33339
#define ID_VIEW_CUSTOMIZE 33340
#define ID_PANE_INFORMATION 100
#define ID_PANE_EXPLORER 101
#define ID_PANE_CLOSE 0xE152
#define ID_LANGUAGE_FIRST 35500
#define ID_LANGUAGE_LAST 35700
#define ID_LANGUAGE_SELECT 33850
#define ID_SKIN_DISABLE 35701
#define ID_SKIN_FIRST 35701
#define ID_SKIN_LAST 35900
#define ID_SKIN_SELECT 33840
#define ID_TOOLS_FIRST 33550
#define ID_TOOLS_LAST 33599
#define ID_TOOLS_MANAGE 35971
#define ID_TOOLS_DROPDOWN 32103
#define ID_OPTIONS 33158
#define ID_HELP_MANUAL 33780
#define ID_HELP_FEEDBACK 33834
#define ID_HELP_TELL_FRIEND 33831
#define ID_HELP_HOMEPAGE 33825
#define ID_HELP_CHECK_UPDATE 33826
#define ID_APP_ABOUT 57664
#define ID_LOCATE 33958
#define ID_COPY_FILE_PATH 1353
#define ID_EXPORT_ALL 33970
#define ID_SAVE_IMAGE 33971
#define ID_EXPORT_ALL_PNG 33972
#define ID_VIEW_DISTINCT_ICONS 33973
#define ID_VIEW_SEARCH 33974
#define ID_VIEW_FIND_BAR 33975
#define ID_OTHER_FILES 33976

// Strings (besides the command prompts, which use the command identifiers).
#define IDS_READY 57345
#define IDS_EXPLORER_TITLE 61000
#define IDS_ICON_PAGE_TITLE 61001
#define IDS_TEXT_OPTION_NONE 61010
#define IDS_TEXT_OPTION_LABELS 61011
#define IDS_TEXT_OPTION_SELECTIVE 61012
#define IDS_ICON_OPTION_LARGE 61013
#define IDS_ICON_OPTION_SMALL 61014

// The list of the other files that hold an icon.
#define IDD_OTHER_FILES 261
#define IDC_OTHER_FILES_LIST 26101
#define IDC_OTHER_FILES_LOCATE 26102
#define IDC_OTHER_FILES_COPY 26103

// The External Tools dialog.
#define IDW_TOOLS_BAR 59395
#define IDD_EXTERNAL_TOOLS 425
#define IDC_TOOLS_LIST 33500
#define IDC_TOOLS_TITLE 33501
#define IDC_TOOLS_COMMAND 33502
#define IDC_TOOLS_ARGUMENTS 33503
#define IDC_TOOLS_PATH 33504
#define IDC_TOOLS_NEW 33505
#define IDC_TOOLS_DELETE 33506
#define IDC_TOOLS_UP 33507
#define IDC_TOOLS_DOWN 33508
#define IDC_TOOLS_BROWSE 33509
#define IDC_TOOLS_NOTE 33510

// The update check's dialogs.
#define IDD_UPDATE_PROGRESS 252
#define IDC_UPDATE_PROGRESS_TEXT 2530
#define IDC_UPDATE_PROGRESS_BAR 2531
#define IDD_NEW_VERSION 253
#define IDC_NEW_VERSION_LATEST 2520
#define IDC_NEW_VERSION_LATEST_DATE 2521
#define IDC_NEW_VERSION_LINK 2522
#define IDC_NEW_VERSION_CURRENT 2523
#define IDC_NEW_VERSION_CURRENT_DATE 2524
#define IDC_NEW_VERSION_NO_REMIND 2525
// The "Extract icon from folder" dialog; its status bar is created at run time with the
// identifier of the frame's (IDW_STATUS_BAR).
#define IDD_EXTRACT_FOLDER 230
#define IDC_FOLDER_COMBO 23001
#define IDC_FOLDER_BROWSE 23002
#define IDC_FOLDER_START 23003
#define IDC_COLOUR_FILTER 23010
#define IDC_CLASS_WINXP 23011
#define IDC_CLASS_16M 23012
#define IDC_CLASS_256 23014
#define IDC_CLASS_16 23015
#define IDC_CLASS_4 23016
#define IDC_CLASS_MONO 23017
#define IDC_NEW_EXTRACT 23050
// The Options dialog and its pages (dialogs_options.rc).
#define IDD_OPTIONS 135
#define IDD_OPTIONS_GENERAL 200
#define IDD_SELECT_LANGUAGE 236
#define IDC_OPTIONS_BANNER 1101
#define IDC_OPTIONS_LINK 1100
#define IDC_OPTIONS_TREE 1900
#define IDC_OPTIONS_CAPTION 1901
#define IDC_OPTIONS_AREA 1902
#define IDC_AUTO_UPDATE_CHECK 20001
#define IDC_LANGUAGE_LIST 23600
#define IDC_LANGUAGE_TRANSLATOR 23610
#define IDC_LANGUAGE_EMAIL 23611
#define IDC_LANGUAGE_WEBSITE 23612
#define IDC_LANGUAGE_VERSION 23613
#define IDC_LANGUAGE_SET_DEFAULT 23620
#define IDC_LANGUAGE_HELP 23621
