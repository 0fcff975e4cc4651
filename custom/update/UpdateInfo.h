// What the update check decides from the update information file (twversion.ini) and the
// program's own version, and the checks a downloaded file must pass before it is used.
#pragma once

#include "framework/core/StdStr.h"

#include <cstdint>

namespace tw {

class IniFile;

namespace update {

constexpr const char kInfoFile[] = "twversion.ini";
// Anything larger is not what the maker's site serves.
constexpr std::uint64_t kMaxInfoFileBytes = 64 * 1024;
constexpr std::uint64_t kMaxLanguageFileBytes = 1024 * 1024;

// The day this program was built ("Nov  4 2026"): its own release date, and the release
// date of a version the update file does not date.
TStdStr BuildDate();

// "1, 9, 0, 100" gives "v1.90": blanks removed, the first comma made a point, the second
// dropped, the rest cut at the third.
TStdStr VersionFromFileVersion(const TStdStr& fileVersion);
// Versions compare as byte strings: "v1.100" sorts before "v1.90".
bool IsNewer(const TStdStr& local, const TStdStr& remote);
// http:// or https://, in any letter case.
bool IsWebAddress(const TStdStr& address);

// A version as the program writes its own: "v" followed by digits and points, with at
// least one digit.
bool IsVersion(const TStdStr& text);

// A web server's error page is no update file: there must be a [main] section with a
// version (IsVersion).
bool IsUpdateFile(IniFile& file);
// A language file has an [Info] section with a Version and a [String] section.
bool IsLanguageFile(IniFile& file);
// Whether a downloaded language file may be put in place: the one check the update's
// language download asks.
bool AcceptDownloadedLanguageFile(IniFile& file);

struct UpdateInfo {
    TStdStr version;
    TStdStr releaseDate;
    TStdStr downloadUrl;
    TStdStr languageVersion;  // of the language asked for; empty: no language update
    TStdStr languageUrl;      // base address of the language files
};
// The values of an update file, with the defaults for missing keys. language is the name
// of the language in use.
UpdateInfo ReadUpdateInfo(IniFile& file, const TStdStr& ownVersion, const TStdStr& productPage,
                          const TStdStr& language);

// The address of a newer language file, or empty when the language in use needs none.
TStdStr LanguageUpdateAddress(const UpdateInfo& info, const TStdStr& language, const TStdStr& localVersion);

// "Downloaded 1024 of 4096" or "Downloaded 1024 (total size unknown)"; the labels are
// translated.
TStdStr ProgressText(std::uint64_t done, std::uint64_t total);
int ProgressPercent(std::uint64_t done, std::uint64_t total);

}  // namespace update
}  // namespace tw
