// Every user-visible text passes through the current translator before use. The portable
// core sees only this interface; the interface-languages manager installs itself here.
#pragma once

#include "framework/core/StdStr.h"

namespace tw {

class ITranslator {
public:
    virtual ~ITranslator() = default;
    virtual TStdStr Translate(const TStdStr& text) const = 0;
};

// Installs the translator used by Translate(); nullptr restores the identity.
// The caller keeps the translator alive while it is installed.
void SetTranslator(const ITranslator* translator);

// The text in the user's language, or the text unchanged when no translator is installed.
TStdStr Translate(const TStdStr& text);

}  // namespace tw
