// Identifiers of the program's resources, shared by Tarnwick.rc and the code.
#pragma once

#define IDR_MAINFRAME 128
#define IDI_APP_ICON IDR_MAINFRAME
