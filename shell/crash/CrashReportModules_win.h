// The crash report's module list and the version-information reader it uses.
#pragma once

#include <windows.h>

#include "shell/crash/CrashReportOutput_win.h"

namespace tw {

// The version information of one file: three texts and two versions. Texts longer than
// their field are cut at its end.
struct CModuleVersion {
    static const int kFieldSize = 520;

    explicit CModuleVersion(const char* path);

    char company[kFieldSize] = {};
    char product[kFieldSize] = {};
    char description[kFieldSize] = {};
    WORD fileVersion[4] = {};     // most significant part first
    WORD productVersion[4] = {};  // most significant part first
};

// Walks the whole address space and describes every module it finds, numbered from 1.
void WriteModuleList(CCrashReportOutput& out);

}  // namespace tw
