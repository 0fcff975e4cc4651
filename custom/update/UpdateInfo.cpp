/*
 * Helpers for the update check that touch no windows. They turn file versions into short text,
 * compare and validate versions, addresses and downloaded INI files, read the update info, and
 * build progress texts.
 */
#include "custom/update/UpdateInfo.h"

#include "custom/ini/IniFile.h"
#include "framework/core/Translation.h"
#include "framework/core/FormatText.h"
#include "shell/TextCase.h"

#include <string>

namespace tw {
namespace update {

// Drops blanks, joins the first two fields with a dot, appends the third with no separator and
// stops at the third comma; "1, 9, 0, 100" gives "v1.90".
TStdStr VersionFromFileVersion(const TStdStr& fileVersion)
{
    TStdStr text;
    for (char c : fileVersion) {
        if (c != ' ' && c != '\t')
            text += c;
    }
    int commas = 0;
    TStdStr version = "v";
    for (char c : text) {
        if (c != ',') {
            version += c;
            continue;
        }
        ++commas;
        if (commas == 1)
            version += '.';
        else if (commas == 3)
            break;
    }
    return version;
}

// Compares the texts character by character, not as numbers: "v1.90" < "v1.91" is true.
bool IsNewer(const TStdStr& local, const TStdStr& remote)
{
    return local < remote;
}

bool IsWebAddress(const TStdStr& address)
{
    auto startsWith = [&address](const TStdStr& prefix) {
        return address.size() > prefix.size() && EqualsNoCase(address.substr(0, prefix.size()), prefix);
    };
    return startsWith("http://") || startsWith("https://");
}

// The date this file was compiled, in the compiler's __DATE__ form.
TStdStr BuildDate()
{
    return __DATE__;
}

// A 'v' followed only by digits and dots, with at least one digit: "v1.90" passes, while "v." and
// "v1.9a" fail.
bool IsVersion(const TStdStr& text)
{
    if (text.size() < 2 || text[0] != 'v')
        return false;
    bool digit = false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digit = true;
        else if (text[i] != '.')
            return false;
    }
    return digit;
}

bool IsUpdateFile(IniFile& file)
{
    return IsVersion(file.GetString("main", "version"));
}

// Requires an Info Version value and a section named String, matched in any case.
bool IsLanguageFile(IniFile& file)
{
    if (file.GetString("Info", "Version").empty())
        return false;
    for (const TStdStr& name : file.GetSectionNames()) {
        if (EqualsNoCase(name, "String"))
            return true;
    }
    return false;
}

bool AcceptDownloadedLanguageFile(IniFile& file)
{
    return IsLanguageFile(file);
}

// Missing main values fall back to the program's own version, the build date and the product page.
// A file without a version therefore never counts as newer. The language version is read only when
// a language name is given.
UpdateInfo ReadUpdateInfo(IniFile& file, const TStdStr& ownVersion, const TStdStr& productPage,
                          const TStdStr& language)
{
    UpdateInfo info;
    info.version = file.GetString("main", "version", ownVersion);
    info.releaseDate = file.GetString("main", "releasedate", BuildDate());
    info.downloadUrl = file.GetString("main", "downloadurl", productPage);
    if (!language.empty())
        info.languageVersion = file.GetString("language", language);
    info.languageUrl = file.GetString("language", "downloadurl");
    return info;
}

TStdStr LanguageUpdateAddress(const UpdateInfo& info, const TStdStr& language, const TStdStr& localVersion)
{
    // Empty when there is no language, the language is English, the server lists no version or no
    // newer one, or the address is not a web address.
    if (language.empty() || EqualsNoCase(language, "English") || info.languageVersion.empty() ||
        !IsNewer(localVersion, info.languageVersion) || !IsWebAddress(info.languageUrl))
        return TStdStr();
    // The name comes from the program's own language list; a path in it is not a file name.
    if (language.find_first_of("\\/:?&#%") != TStdStr::npos)
        return TStdStr();
    // The file name is the language name plus .lng, appended to the server's address.
    return info.languageUrl + language + ".lng";
}

TStdStr ProgressText(std::uint64_t done, std::uint64_t total)
{
    if (total == 0)
        return FormatText(Translate("Downloaded %1% (total size unknown)"), std::to_string(done));
    return FormatText(Translate("Downloaded %1% of %2%"), std::to_string(done), std::to_string(total));
}

// Clamped to 0..100: 50 of 200 gives 25, any done at or past total gives 100, and an unknown total
// gives 0.
int ProgressPercent(std::uint64_t done, std::uint64_t total)
{
    if (total == 0)
        return 0;
    const std::uint64_t percent = done >= total ? 100 : done * 100 / total;
    return static_cast<int>(percent);
}

}  // namespace update
}  // namespace tw
