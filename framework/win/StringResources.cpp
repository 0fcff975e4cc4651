/*
 * Looks up a command's text in the string table first, then asks run-time providers in key order.
 * The found entry is split at its first line break into prompt and tooltip.
 */
#include "framework/win/StringResources.h"

#include "framework/core/Translation.h"

#include <map>
#include <utility>

namespace tw {

TStdStr LoadResourceString(UINT id)
{
    char buffer[1024] = {};
    // Longer entries come back cut to the buffer; a missing entry gives length 0 and an empty
    // text.
    int length = ::LoadStringA(::GetModuleHandleA(nullptr), id, buffer, sizeof(buffer));
    return length > 0 ? TStdStr(buffer, static_cast<size_t>(length)) : TStdStr();
}

namespace {

std::map<int, CommandTextProvider>& Providers()
{
    static std::map<int, CommandTextProvider> providers;
    return providers;
}

TStdStr CommandText(UINT id)
{
    TStdStr text = LoadResourceString(id);
    if (!text.empty())
        return Translate(text);
    for (const auto& provider : Providers()) {
        // Provider texts are returned untranslated, and empty provider functions are skipped.
        text = provider.second ? provider.second(id) : TStdStr();
        if (!text.empty())
            return text;
    }
    return TStdStr();
}

}  // namespace

void AddCommandTextProvider(int key, CommandTextProvider provider)
{
    Providers()[key] = std::move(provider);
}

void RemoveCommandTextProvider(int key)
{
    Providers().erase(key);
}

TStdStr CommandPrompt(UINT id)
{
    TStdStr text = CommandText(id);
    // Without a line break the whole text is the prompt: "Open a file\nOpen" gives "Open a file"
    // here and "Open" as the tooltip.
    return text.substr(0, text.find('\n'));
}

TStdStr CommandTooltip(UINT id)
{
    TStdStr text = CommandText(id);
    size_t at = text.find('\n');
    return at == TStdStr::npos ? TStdStr() : text.substr(at + 1);
}

}  // namespace tw
