// The name under which a Windows language's file is looked for when the user has chosen none.
#include "custom/languages/LanguageManager.h"

namespace tw {
namespace {

// One row of the fallback table: a primary language number and the language file name tried for
// it.
struct PrimaryLanguageName {
    std::uint16_t primary;
    const char* name;
};

// Read in order: the first row of a primary language wins (0x1A is Croatian).
const PrimaryLanguageName kLanguageNames[] = {
    {0x00, "Neutral"},    {0x01, "Arabic"},     {0x02, "Bulgarian"},  {0x03, "Catalan"},
    {0x04, "Chinese Traditional"}, {0x05, "Czech"}, {0x06, "Danish"}, {0x07, "German"},
    {0x08, "Greek"},      {0x09, "British English"}, {0x0A, "Spanish"}, {0x0B, "Finnish"},
    {0x0C, "French"},     {0x0D, "Hebrew"},     {0x0E, "Hungarian"},  {0x0F, "Icelandic"},
    {0x10, "Italian"},    {0x11, "Japanese"},   {0x12, "Korean"},     {0x13, "Dutch"},
    {0x14, "Norwegian"},  {0x15, "Polish"},     {0x16, "Portuguese"}, {0x18, "Romanian"},
    {0x19, "Russian"},    {0x1A, "Croatian"},   {0x1A, "Serbian"},    {0x1B, "Slovak"},
    {0x1C, "Albanian"},   {0x1D, "Swedish"},    {0x1E, "Thai"},       {0x1F, "Turkish"},
    {0x20, "Urdu"},       {0x21, "Indonesian"}, {0x22, "Ukrainian"},  {0x23, "Belarusian"},
    {0x24, "Slovenian"},  {0x25, "Estonian"},   {0x26, "Latvian"},    {0x27, "Lithuanian"},
    {0x29, "Farsi"},      {0x2A, "Vietnamese"}, {0x2B, "Armenian"},   {0x2C, "Azeri"},
    {0x2D, "Basque"},     {0x2F, "FYRO Macedonian"}, {0x36, "Afrikaans"}, {0x37, "Georgian"},
    {0x38, "Faeroese"},   {0x39, "Hindi"},      {0x3E, "Malay"},      {0x3F, "Kazak"},
    {0x40, "Kyrgyz"},     {0x41, "Swahili"},    {0x43, "Uzbek"},      {0x44, "Tatar"},
    {0x45, "Bengali"},    {0x46, "Punjabi"},    {0x47, "Gujarati"},   {0x48, "Oriya"},
    {0x49, "Tamil"},      {0x4A, "Telugu"},     {0x4B, "Kannada"},    {0x4C, "Malayalam"},
    {0x4D, "Assamese"},   {0x4E, "Marathi"},    {0x4F, "Sanskrit"},   {0x50, "Mongolian"},
    {0x56, "Galician"},   {0x57, "Konkani"},    {0x58, "Manipuri"},   {0x59, "Sindhi"},
    {0x5A, "Syriac"},     {0x60, "Kashmiri"},   {0x61, "Nepali"},     {0x65, "Divehi"},
};
// Guards the row count, so adding or removing a row also means changing this number.
static_assert(sizeof(kLanguageNames) / sizeof(kLanguageNames[0]) == 76, "one row per language name");

// When the system language is this value, the user's language is used instead.
const std::uint16_t kNeutralUserDefault = 0x0400;

}  // namespace

// Uses the system language unless it equals kNeutralUserDefault, splits it into a primary part and
// a sub part, tries three special variants, then takes the first table row for the primary; a
// primary with no row gives LanguageManager::kEnglish.
TStdStr WindowsLanguageName(std::uint16_t systemLanguage, std::uint16_t userLanguage)
{
    const std::uint16_t language = systemLanguage == kNeutralUserDefault ? userLanguage : systemLanguage;
    // For 0x0416 the primary is 0x16 and the sub is 1, so the result is Portuguese Brazilian;
    // 0x0816 has sub 2, falls through to the table and gives Portuguese.
    const std::uint16_t primary = language & 0x3FF;
    const std::uint16_t sub = language >> 10;
    // Files exist for these variants under names of their own.
    if (primary == 0x09 && (sub == 1 || sub == 13))
        return LanguageManager::kEnglish;
    if (primary == 0x16 && sub == 1)
        return "Portuguese Brazilian";
    if (primary == 0x04 && sub == 2)
        return "Chinese Simplified";
    // The scan runs in table order, so for primary 0x1A the Croatian row is always found before
    // the Serbian row.
    for (const PrimaryLanguageName& row : kLanguageNames) {
        if (row.primary == primary)
            return row.name;
    }
    return LanguageManager::kEnglish;
}

}  // namespace tw
