/*
 * Sends each translation call to one process-wide translator pointer, and returns the text
 * unchanged when none is installed.
 */
#include "framework/core/Translation.h"

#include <atomic>

namespace tw {
namespace {
std::atomic<const ITranslator*> g_translator{nullptr};
}

void SetTranslator(const ITranslator* translator)
{
    g_translator.store(translator);
}

TStdStr Translate(const TStdStr& text)
{
    // The pointer is loaded once into a local, so the null test and the call use the same
    // translator even if SetTranslator runs in between.
    const ITranslator* translator = g_translator.load();
    return translator ? translator->Translate(text) : text;
}

TStdStr EnglishOf(const TStdStr& shown)
{
    const ITranslator* translator = g_translator.load();
    return translator ? translator->EnglishOf(shown) : shown;
}

TStdStr TranslateEnglish(const TStdStr& english)
{
    const ITranslator* translator = g_translator.load();
    return translator ? translator->FromEnglish(english) : english;
}

}  // namespace tw
