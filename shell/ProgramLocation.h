// Where the running program lives and which window owns its message boxes. The config\,
// language\ and skins\ folders and the diagnostic log are found beside the program.
#pragma once

#include "framework/core/StdStr.h"

namespace tw {

class ProgramLocation {
public:
    // The single instance, made from the running program's own path on first use.
    static ProgramLocation& Instance();

    // Splits a full path the way the program's own path is split. Separators are "\" and
    // "/"; an empty path gives empty parts.
    explicit ProgramLocation(const TStdStr& fullPath);

    const TStdStr& FullPath() const { return fullPath_; }
    const TStdStr& Drive() const { return drive_; }          // "C:", or empty
    const TStdStr& Directory() const { return directory_; }  // "\Program Files\Tarnwick\"
    const TStdStr& Name() const { return name_; }            // "Tarnwick"
    const TStdStr& Extension() const { return extension_; }  // ".exe"

    // Drive and directory; ends with a separator unless empty.
    TStdStr ProgramFolder() const { return drive_ + directory_; }
    TStdStr ProgramName() const { return name_; }

    // The main window (an HWND on Windows), set by the application once it runs.
    void SetOwnerWindow(void* window) { ownerWindow_ = window; }
    void* OwnerWindow() const { return ownerWindow_; }

private:
    TStdStr fullPath_;
    TStdStr drive_;
    TStdStr directory_;
    TStdStr name_;
    TStdStr extension_;
    void* ownerWindow_ = nullptr;
};

}  // namespace tw
