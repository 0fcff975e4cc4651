// The crash report's module list and the version-information reader it uses.
#pragma once

#include <windows.h>

#include "shell/crash/CrashReportOutput_win.h"

namespace tw {

// The version information of one file: three texts and two versions. Texts longer than
// their field are cut at its end.
struct CModuleVersion {
    static const int kFieldSize = 520;

    CModuleVersion() = default;
    explicit CModuleVersion(const char* path) { Read(path); }
    // Replaces every field by what path holds (empty texts and zero versions when nothing).
    void Read(const char* path);

    char company[kFieldSize] = {};
    char product[kFieldSize] = {};
    char description[kFieldSize] = {};
    WORD fileVersion[4] = {};     // most significant part first
    WORD productVersion[4] = {};  // most significant part first
};

// Walks the whole address space and describes every module it finds, numbered from 1.
void WriteModuleList(CCrashReportOutput& out);

}  // namespace tw
