// What the external tools and the update check need to know of the interface languages.
// The language manager installs itself here; until it does, the interface is English and
// no language file is ever replaced.
#pragma once

#include "framework/core/StdStr.h"

namespace tw {

class ILanguageLink {
public:
    static constexpr const char kBuiltIn[] = "English";

    virtual ~ILanguageLink() = default;
    // The name of the language in use ("English" for the built-in one).
    virtual TStdStr CurrentLanguage() const = 0;
    // The folders a language file is looked up in, first match wins; each ends with "\".
    // The first one listed is where the program's own files lie.
    virtual TStdStr ProgramLanguageFolder() const = 0;
    virtual TStdStr UserLanguageFolder() const = 0;
    // The interface takes up the file of the current language again, after it was replaced
    // on disk.
    virtual void ReloadCurrentLanguage() = 0;
};

// Installs the link (nullptr removes it); the caller keeps it alive while installed.
void SetLanguageLink(ILanguageLink* link);
ILanguageLink* LanguageLink();
// The current language's name, "English" without a link.
TStdStr CurrentLanguageName();

}  // namespace tw
