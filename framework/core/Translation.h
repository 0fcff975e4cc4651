// Every user-visible text passes through the current translator before use. The portable
// core sees only this interface; the interface-languages manager installs itself here.
#pragma once

#include "framework/core/StdStr.h"

namespace tw {

class ITranslator {
public:
    virtual ~ITranslator() = default;
    virtual TStdStr Translate(const TStdStr& text) const = 0;
    // The English text a text shown now was made from; the text itself when it is none
    // the translator knows. Two texts may look alike in one language and differ in
    // another, so what stays on screen is translated from its English text where known.
    virtual TStdStr EnglishOf(const TStdStr& shown) const { return shown; }
    // An English text in the current language.
    virtual TStdStr FromEnglish(const TStdStr& english) const { return Translate(english); }
};

// Installs the translator used by Translate(); nullptr restores the identity.
// The caller keeps the translator alive while it is installed.
void SetTranslator(const ITranslator* translator);

// The text in the user's language, or the text unchanged when no translator is installed.
TStdStr Translate(const TStdStr& text);
// The installed translator's EnglishOf and FromEnglish; identities without one.
TStdStr EnglishOf(const TStdStr& shown);
TStdStr TranslateEnglish(const TStdStr& english);

}  // namespace tw
