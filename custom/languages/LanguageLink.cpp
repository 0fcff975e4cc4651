/*
 * Keeps the installed language link in one file-level pointer; with none installed, the current
 * language reads as English.
 */
#include "custom/languages/LanguageLink.h"

namespace tw {
namespace {
ILanguageLink* g_link = nullptr;
}  // namespace

void SetLanguageLink(ILanguageLink* link)
{
    g_link = link;
}

ILanguageLink* LanguageLink()
{
    return g_link;
}

TStdStr CurrentLanguageName()
{
    return g_link ? g_link->CurrentLanguage() : TStdStr(ILanguageLink::kBuiltIn);
}

}  // namespace tw
