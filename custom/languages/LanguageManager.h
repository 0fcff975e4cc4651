// The interface languages: the language files found in language\ beside the program, the
// chosen language, and the translation of texts through identifiers. English.lng says
// which identifier an English text has; the chosen language's file gives the text for it.
// Two text tables are kept, the language shown until the last switch and the current one,
// so that a window that stays open across a switch is translated from what it shows.
//
// This part is portable; LanguageManager_win.h adds the process-wide instance, the flag
// pictures and the walks over menus and windows.
#pragma once

#include "framework/core/StdStr.h"
#include "framework/core/Translation.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace tw {

struct LanguageEntry {
    TStdStr name;
    int imageIndex = -1;  // in the flag image list; -1: no flag
};

class LanguageManager : public ITranslator {
public:
    static constexpr const char* kEnglish = "English";
    static constexpr const char* kExtension = ".lng";

    // Appends the flag bitmap at path to the flag pictures; its index, or -1 when it cannot
    // be loaded. Empty: no flags.
    using FlagLoader = std::function<int(const TStdStr& path)>;

    // folder is the language folder with its trailing separator; current names the chosen
    // language (the stored setting, or the Windows language's name). A file in userFolder
    // (empty: none), where updates go when the program's folder is read-only, comes first.
    LanguageManager(TStdStr folder, TStdStr current, FlagLoader loadFlag = FlagLoader(),
                    TStdStr userFolder = TStdStr());

    // The program's manager (LanguageManager_win.cpp): made on first use from the language
    // folders (the program's and the user's) and the stored choice (Config\Language), or the
    // Windows language when none is stored; it is the program's translator until the
    // process ends.
    static LanguageManager& Instance();

    TStdStr Translate(const TStdStr& text) const override;
    TStdStr EnglishOf(const TStdStr& shown) const override;
    TStdStr FromEnglish(const TStdStr& english) const override;

    int Count() const { return static_cast<int>(languages_.size()); }
    // An index out of range gives the first entry.
    const LanguageEntry& At(int index) const;
    bool IsCurrent(int index) const;
    int CurrentIndex() const;
    const TStdStr& Current() const { return current_; }
    const TStdStr& Previous() const { return previous_; }
    // True while the texts on screen are not yet those of the current language.
    bool NeedsTranslation() const { return current_ != previous_; }

    // Makes a language current; false when it already was (nothing happens then).
    bool SwitchTo(const TStdStr& name);
    bool SwitchTo(int index) { return SwitchTo(At(index).name); }

    // The Info value of a language's file; empty when the file does not open.
    TStdStr GetInfo(const TStdStr& name, const TStdStr& key) const;
    // The menu item of a language: its translated name, a tab, and the name in brackets.
    TStdStr MenuText(int index) const;
    // The status prompt of the item 35500 + i; empty for identifiers outside the list.
    TStdStr CommandText(unsigned commandId) const;

    static constexpr unsigned kFirstLanguageCommand = 35500;
    static constexpr unsigned kLastLanguageCommand = 35700;

private:
    using TextMap = std::map<TStdStr, TStdStr>;

    // The first folder holding the file, the program's folder when none does.
    TStdStr FilePath(const TStdStr& name) const;
    void ListLanguages(const FlagLoader& loadFlag);
    void LoadBuffer(int buffer, const TStdStr& name);
    // The identifier of a text as shown now, or empty.
    TStdStr FindIdentifier(const TStdStr& text) const;
    // The current language's text for an identifier, english when it has none (or one
    // whose placeholders differ).
    TStdStr TextOf(const TStdStr& id, const TStdStr& english) const;

    std::vector<TStdStr> folders_;  // searched in order: the user's, then the program's
    std::vector<LanguageEntry> languages_;
    TStdStr previous_ = kEnglish;
    TStdStr current_;
    bool englishLoaded_ = false;
    TextMap englishIds_;    // English text -> identifier
    TextMap englishTexts_;  // identifier -> English text
    TextMap texts_[2];      // identifier -> text
    TextMap textIds_[2];    // text -> first identifier with that text
    int which_ = 0;
};

// The name of a Windows language: the system default language, or the user's when the system
// reports the neutral user default (0x0400), looked up by its primary language.
TStdStr WindowsLanguageName(std::uint16_t systemLanguage, std::uint16_t userLanguage);

// True when both texts hold the same "%1%" ... "%9%" placeholders the same number of times.
bool SamePlaceholders(const TStdStr& a, const TStdStr& b);

// A list text cut to at most 64 characters: longer ones keep 61 and end with "...".
TStdStr CutListText(const TStdStr& text);

}  // namespace tw
