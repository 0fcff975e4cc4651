// A private program folder in the temporary folder for crash tests: a copy of a program
// with a viewer beside it, so a crash writes its report there and not into the build.
#pragma once

#include <string>
#include <vector>

namespace twtest {

class CrashSandbox {
public:
    // Makes a fresh folder; removed with everything in it on destruction.
    CrashSandbox();
    ~CrashSandbox();
    CrashSandbox(const CrashSandbox&) = delete;
    CrashSandbox& operator=(const CrashSandbox&) = delete;

    // The folder, with a trailing backslash.
    const std::string& Folder() const { return folder_; }
    // Copies BinDir() + from into the folder as to.
    bool Copy(const std::string& from, const std::string& to) const;
    // A subfolder (made here), with a trailing backslash.
    std::string MakeFolder(const std::string& name) const;

    // Whole text of a file, empty when it cannot be read.
    static std::string ReadText(const std::string& path);
    // Lines of a text split at "\r\n" (or "\n"), without their ends.
    static std::vector<std::string> Lines(const std::string& text);

private:
    std::string folder_;
};

// Runs program with TARNWICK_CRASH_TEST set to hook (and TMP/TEMP set to temp when not
// empty); returns the exit code, or 259 when it did not end within 60 seconds.
unsigned long RunCrashing(const std::string& program, const std::string& hook, const std::string& temp = {});

}  // namespace twtest
