/*
 * Lists the language files and loads English.lng's [String] section into maps going both ways. Two
 * identifier-to-text tables, for the shown and the current language, are kept, with which_
 * flipping on each switch. Translate maps a text as shown to its identifier, through the
 * previously shown language's table or English, and then to the current language's text. EnglishOf
 * goes from a shown text back to English, and FromEnglish goes from English to the current
 * language. Translate and FromEnglish end in TextOf, which falls back to English on a missing,
 * empty or placeholder-mismatched text. Info values are read from the files on each call.
 */
#include "custom/languages/LanguageManager.h"

#include <algorithm>
#include <cstdio>

#include "custom/ini/IniFile.h"
#include "custom/ini/IniFileSystem.h"

#include <utility>

namespace tw {
namespace {

const char kInfo[] = "Info";
const char kString[] = "String";
const char kIcon[] = "icon";
const char kTranslator[] = "Translator";
const std::size_t kListTextMax = 64;

// Cuts at the last dot: "Deutsch.lng" gives "Deutsch"; a name with no dot stays whole.
TStdStr WithoutExtension(const TStdStr& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    return dot == TStdStr::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace

LanguageManager::LanguageManager(TStdStr folder, TStdStr current, FlagLoader loadFlag, TStdStr userFolder)
    : current_(std::move(current))
{
    // The user's folder goes first, so its files win in FilePath and ListLanguages.
    if (!userFolder.empty())
        folders_.push_back(std::move(userFolder));
    folders_.push_back(std::move(folder));
    ListLanguages(loadFlag);
    IniFile english;
    if (!english.Open(FilePath(kEnglish)))
        return;  // without English.lng no text has an identifier: nothing is translated
    // With swapped set the map goes text to identifier; an English text under several identifiers
    // keeps the first one the file gives.
    english.ReadSectionIntoMap(kString, englishIds_, true);
    english.ReadSectionIntoMap(kString, englishTexts_, false);
    englishLoaded_ = true;
    // which_ starts at 0, so the current language goes into buffer 1; while previous_ is English,
    // FindIdentifier does not look at buffer 0.
    which_ = 1 - which_;
    // For English nothing is loaded: previous_ equals current_, so Translate returns texts
    // unchanged.
    if (current_ != kEnglish)
        LoadBuffer(which_, current_);
}

void LanguageManager::ListLanguages(const FlagLoader& loadFlag)
{
    languages_.clear();
    // English is listed first even when no English.lng is found; its file, if any, only supplies
    // its flag.
    languages_.push_back({kEnglish, -1});
    std::vector<TStdStr> seen;
    for (const TStdStr& folder : folders_) {
        for (const TStdStr& fileName : inifs::ListFiles(folder, kExtension)) {
            const TStdStr name = WithoutExtension(fileName);
            // A language the user's folder holds too is listed once, from there.
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                continue;
            seen.push_back(name);
            int flag = -1;
            IniFile file;
            // A file that does not open is still listed, with no flag.
            if (file.Open(folder + fileName)) {
                const TStdStr icon = file.GetString(kInfo, kIcon);
                if (!icon.empty() && loadFlag)
                    flag = loadFlag(folder + icon);
            }
            if (name == kEnglish)
                languages_.front().imageIndex = flag;
            else
                languages_.push_back({name, flag});
        }
    }
}

TStdStr LanguageManager::FilePath(const TStdStr& name) const
{
    for (const TStdStr& folder : folders_) {
        const TStdStr path = folder + name + kExtension;
        // The file is opened rather than just tested, so one that exists but cannot be read is
        // passed over.
        if (std::FILE* file = inifs::OpenShared(path)) {
            std::fclose(file);
            return path;
        }
    }
    // With no readable file anywhere, the path in the last folder, the program's, is returned.
    return folders_.back() + name + kExtension;
}

void LanguageManager::LoadBuffer(int buffer, const TStdStr& name)
{
    texts_[buffer].clear();
    textIds_[buffer].clear();
    IniFile file;
    if (file.Open(FilePath(name)))
        file.ReadSectionIntoMap(kString, texts_[buffer], false);
    // Identifier order decides which identifier a text shown twice belongs to.
    for (const auto& [id, text] : texts_[buffer])
        textIds_[buffer].emplace(text, id);
}

const LanguageEntry& LanguageManager::At(int index) const
{
    return index >= 0 && index < Count() ? languages_[static_cast<std::size_t>(index)] : languages_.front();
}

bool LanguageManager::IsCurrent(int index) const
{
    return index >= 0 && index < Count() && languages_[static_cast<std::size_t>(index)].name == current_;
}

int LanguageManager::CurrentIndex() const
{
    for (int i = 0; i < Count(); ++i) {
        if (IsCurrent(i))
            return i;
    }
    // -1 when the current name matches no listed language, as for a stored choice whose file is
    // gone.
    return -1;
}

bool LanguageManager::SwitchTo(const TStdStr& name)
{
    if (name == current_)
        return false;
    // The old current language becomes previous_ and its table stays in the other buffer, so texts
    // it still shows can be found; the new language overwrites the buffer that held the language
    // before that.
    previous_ = current_;
    current_ = name;
    which_ = 1 - which_;
    LoadBuffer(which_, current_);
    return true;
}

TStdStr LanguageManager::FindIdentifier(const TStdStr& text) const
{
    // While previous_ is English, the shown texts are English, so only englishIds_ is consulted;
    // otherwise the previous language's table is tried first, then English.
    if (previous_ != kEnglish) {
        const TextMap& shown = textIds_[1 - which_];
        auto it = shown.find(text);
        if (it != shown.end())
            return it->second;
    }
    auto it = englishIds_.find(text);
    return it != englishIds_.end() ? it->second : TStdStr();
}

TStdStr LanguageManager::Translate(const TStdStr& text) const
{
    // Once the shown language is the current one, texts are left as they are.
    if (current_ == previous_ || text.empty())
        return text;
    const TStdStr id = FindIdentifier(text);
    if (id.empty())
        return text;
    auto it = texts_[which_].find(id);
    // A current language with no text, or an empty one, for the identifier leaves the text
    // unchanged.
    if (it == texts_[which_].end() || it->second.empty())
        return text;
    auto english = englishTexts_.find(id);
    // When English.lng lacks the identifier, for instance one known only from the previous
    // language's file, the shown text stands in as the fallback.
    return TextOf(id, english != englishTexts_.end() ? english->second : text);
}

TStdStr LanguageManager::TextOf(const TStdStr& id, const TStdStr& english) const
{
    auto it = texts_[which_].find(id);
    // For English the English text is returned, not the buffer's copy.
    if (current_ == kEnglish || it == texts_[which_].end() || it->second.empty())
        return english;
    // A translation that lost or gained a placeholder would make the format read arguments
    // that are not there; the English text is shown instead.
    return SamePlaceholders(english, it->second) ? it->second : english;
}

TStdStr LanguageManager::EnglishOf(const TStdStr& shown) const
{
    // An empty text skips the lookup; a text with no identifier comes back as it is.
    const TStdStr id = shown.empty() ? TStdStr() : FindIdentifier(shown);
    auto english = englishTexts_.find(id);
    return english != englishTexts_.end() ? english->second : shown;
}

TStdStr LanguageManager::FromEnglish(const TStdStr& english) const
{
    auto id = englishIds_.find(english);
    return id != englishIds_.end() ? TextOf(id->second, english) : english;
}

TStdStr LanguageManager::GetInfo(const TStdStr& name, const TStdStr& key) const
{
    IniFile file;
    return file.Open(FilePath(name)) ? file.GetString(kInfo, key) : TStdStr();
}

TStdStr LanguageManager::MenuText(int index) const
{
    const TStdStr& name = At(index).name;
    // The name goes through Translate like any shown text, so it changes only when a table maps it
    // to an identifier.
    return Translate(name) + "\t[" + name + "]";
}

TStdStr LanguageManager::CommandText(unsigned commandId) const
{
    // The lower bound is tested first, so the unsigned subtraction cannot wrap; with 5 languages,
    // 35500 to 35504 are accepted and 35505 gives empty.
    if (commandId < kFirstLanguageCommand || commandId - kFirstLanguageCommand >= static_cast<unsigned>(Count()))
        return TStdStr();
    const int index = static_cast<int>(commandId - kFirstLanguageCommand);
    // Opens the language's file again to read its translator.
    return MenuText(index) + " - " + GetInfo(At(index).name, kTranslator);
}

bool SamePlaceholders(const TStdStr& a, const TStdStr& b)
{
    auto count = [](const TStdStr& text) {
        std::map<char, int> found;
        // Each "%" is tried in turn and only "%d%" with d from 1 to 9 counts, so in "%%1%" the
        // second "%" starts a "%1%"; a "%" with fewer than two characters after it ends the scan.
        for (std::size_t pos = text.find('%'); pos != TStdStr::npos && pos + 2 < text.size();
             pos = text.find('%', pos + 1)) {
            if (text[pos + 1] >= '1' && text[pos + 1] <= '9' && text[pos + 2] == '%')
                ++found[text[pos + 1]];
        }
        return found;
    };
    // Counts are compared as maps, so order does not matter: "%1% of %2%" matches "%2% von %1%".
    return count(a) == count(b);
}

TStdStr CutListText(const TStdStr& text)
{
    // A 65-character text becomes its first 61 characters plus "...", 64 in all; lengths are
    // counted in bytes.
    return text.size() > kListTextMax ? text.substr(0, kListTextMax - 3) + "..." : text;
}

}  // namespace tw
