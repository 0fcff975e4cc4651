// Every text of the program's menus, dialogs and string table has an identifier in the
// English.lng beside the program, and each other language keeps the access keys of every
// menu and every dialog unique.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "custom/ini/IniFile.h"
#include "custom/languages/LanguageManager.h"
#include "resources/resource.h"
#include "tests/support/WinProcess.h"

namespace {

// The texts one menu popup or one dialog shows together.
struct TextGroup {
    std::string where;
    std::vector<std::string> texts;
};

// Converts UTF-16 to the ANSI code page in two calls: the first measures the output size, the
// second fills a string of exactly that size. A zero length returns early, since a count of 0 is
// not a valid input length.
std::string Narrow(const wchar_t* text, std::size_t length)
{
    if (length == 0)
        return std::string();
    int size = ::WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), &out[0], size, nullptr, nullptr);
    return out;
}

// Copies a resource's bytes out of the module. If any step fails (not found, not loaded or not
// locked), the result is an empty vector, on which a WordReader overruns at its first read.
std::vector<std::uint8_t> ResourceBytes(HMODULE module, LPCSTR type, LPCSTR name)
{
    HRSRC found = ::FindResourceA(module, name, type);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const auto* bytes = loaded ? static_cast<const std::uint8_t*>(::LockResource(loaded)) : nullptr;
    return bytes ? std::vector<std::uint8_t>(bytes, bytes + ::SizeofResource(module, found))
                 : std::vector<std::uint8_t>();
}

// EnumResourceNamesA callback: list carries the address of the caller's vector, and returning TRUE
// keeps the enumeration going through every name.
BOOL CALLBACK AddName(HMODULE, LPCSTR, LPSTR name, LONG_PTR list)
{
    reinterpret_cast<std::vector<LPSTR>*>(list)->push_back(name);
    return TRUE;
}

// The resources of one type; the program names all of them by number.
std::vector<LPSTR> ResourceNames(HMODULE module, LPCSTR type)
{
    // Names are kept as given; for numbered resources they are integer identifiers carried in
    // pointers, which the callers cast back to numbers.
    std::vector<LPSTR> names;
    ::EnumResourceNamesA(module, type, &AddName, reinterpret_cast<LONG_PTR>(&names));
    return names;
}

// Reads the UTF-16 words of a resource; past the end it reads zeros and remembers it.
class WordReader {
public:
    // Holds a reference, so the vector must outlive the reader; each caller keeps it in a local
    // declared before the reader.
    explicit WordReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::uint16_t Word()
    {
        // With fewer than two bytes left, for example one trailing byte, the position jumps to the
        // end. Every later read then also returns 0, and overrun stays set.
        if (pos_ + 2 > bytes_.size()) {
            overrun_ = true;
            pos_ = bytes_.size();
            return 0;
        }
        // Resource words are little-endian: the low byte comes first.
        const std::uint16_t w = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return w;
    }
    std::uint32_t Dword() { return Word() | (static_cast<std::uint32_t>(Word()) << 16); }
    void Skip(std::size_t n) { pos_ = std::min(bytes_.size(), pos_ + n); }
    // Rounds the position up to a multiple of four, clamped at the end: 5 or 6 becomes 8, and 8
    // stays 8. Like Skip, it never sets the overrun flag; only a later Word does.
    void AlignDword() { pos_ = std::min(bytes_.size(), (pos_ + 3) & ~std::size_t(3)); }
    // A string or an ordinal; for an ordinal the text is empty and ordinal is set.
    std::string StringOrOrdinal(std::uint16_t* ordinal = nullptr)
    {
        std::uint16_t first = Word();
        // 0xFFFF marks an ordinal, and the word after it is the number, as with the predefined
        // control classes.
        if (first == 0xFFFF) {
            const std::uint16_t value = Word();
            if (ordinal)
                *ordinal = value;
            return std::string();
        }
        std::wstring text;
        // A first word of 0 means an absent name and yields an empty string. Otherwise words are
        // collected until the terminating 0 or until the data runs out.
        for (std::uint16_t w = first; w != 0 && !overrun_; w = Word())
            text += static_cast<wchar_t>(w);
        return Narrow(text.c_str(), text.size());
    }
    bool Overrun() const { return overrun_; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
    bool overrun_ = false;
};

// Produces one group per popup. This menu's items form one group, and each submenu is walked
// recursively with its item's text appended to where. A submenu's group is therefore pushed before
// its parent's.
void WalkMenu(HMENU menu, const std::string& where, bool contextMenuRoot, std::vector<TextGroup>& groups)
{
    TextGroup group{where, {}};
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        // Zeroed, so an item with no text, such as a separator, reads as empty and is not pushed.
        char text[1024] = {};
        ::GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
        // The root popup of a context menu only holds its items; its name is never shown.
        if (!contextMenuRoot && text[0])
            group.texts.push_back(text);
        // Submenus are walked even under a context-menu root, so only the root's own item names
        // are left out.
        if (HMENU sub = ::GetSubMenu(menu, i))
            WalkMenu(sub, where + " > " + text, false, groups);
    }
    groups.push_back(group);
}

std::vector<TextGroup> MenuTexts(HMODULE module)
{
    std::vector<TextGroup> groups;
    for (LPSTR name : ResourceNames(module, RT_MENU)) {
        std::vector<std::uint8_t> bytes = ResourceBytes(module, RT_MENU, name);
        // Builds a live menu from the template, so Windows itself parses the item texts and
        // submenus.
        HMENU menu = ::LoadMenuIndirectA(bytes.data());
        EXPECT_NE(menu, nullptr);
        if (!menu)
            continue;
        // Menus are named by number, so the name pointer is the identifier itself. Only
        // IDR_MAINFRAME has its top-level names collected; every other menu is walked as a context
        // menu.
        const UINT id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
        WalkMenu(menu, "menu " + std::to_string(id), id != IDR_MAINFRAME, groups);
        ::DestroyMenu(menu);
    }
    return groups;
}

// Parses each template by hand as a DLGTEMPLATEEX. Each dialog gives one group: its caption plus
// the texts of every control that is not an edit or combo box.
std::vector<TextGroup> DialogTexts(HMODULE module)
{
    // Ordinals of the predefined edit and combo-box classes in a dialog template.
    const std::uint16_t kEditClass = 0x0081;
    const std::uint16_t kComboBoxClass = 0x0085;
    std::vector<TextGroup> groups;
    for (LPSTR name : ResourceNames(module, RT_DIALOG)) {
        const std::vector<std::uint8_t> bytes = ResourceBytes(module, RT_DIALOG, name);
        TextGroup group{"dialog " + std::to_string(reinterpret_cast<UINT_PTR>(name)), {}};
        WordReader in(bytes);
        // Version 1 followed by 0xFFFF is the signature of the extended template that the reads
        // below assume.
        EXPECT_EQ(in.Word(), 1) << group.where << " is a DIALOGEX";
        EXPECT_EQ(in.Word(), 0xFFFF) << group.where;
        in.Dword();  // help
        in.Dword();  // extended style
        const std::uint32_t style = in.Dword();
        const std::uint16_t count = in.Word();
        // The dialog's x, y, cx and cy, two bytes each.
        in.Skip(8);
        in.StringOrOrdinal();  // menu
        in.StringOrOrdinal();  // class
        group.texts.push_back(in.StringOrOrdinal());
        // With either font style, the header goes on with point size, weight, italic and charset
        // (6 bytes), then the typeface name. Without one, the controls follow directly.
        if (style & (DS_SETFONT | DS_SHELLFONT)) {
            in.Skip(6);
            in.StringOrOrdinal();
        }
        // Stops on overrun, so a truncated template does not push empty texts for controls that
        // are not there.
        for (std::uint16_t i = 0; i < count && !in.Overrun(); ++i) {
            // Each control entry starts on a four-byte boundary.
            in.AlignDword();
            in.Skip(12 + 8);  // help, extended style, style, position and size
            in.Dword();       // identifier
            std::uint16_t type = 0;
            // type receives the class ordinal when the class is given by number; className holds
            // it only when it is given by name.
            const std::string className = in.StringOrOrdinal(&type);
            const std::string text = in.StringOrOrdinal();
            // The word read is the byte count of creation data that follows, and those bytes are
            // skipped; a count of 0 skips nothing.
            in.Skip(in.Word());
            // Edit and combo-box texts are contents the user types, not labels, so they are left
            // out.
            const bool entered = type == kEditClass || type == kComboBoxClass || className == "Edit" ||
                                 className == "ComboBox";
            if (!entered)
                group.texts.push_back(text);
        }
        EXPECT_FALSE(in.Overrun()) << group.where;
        groups.push_back(group);
    }
    return groups;
}

// Each RT_STRING block holds 16 entries, each a length word followed by that many UTF-16 units
// with no terminator. Unused slots have length 0 and come out empty. All blocks feed one group.
std::vector<TextGroup> StringTableTexts(HMODULE module)
{
    TextGroup group{"string table", {}};
    for (LPSTR name : ResourceNames(module, RT_STRING)) {
        const std::vector<std::uint8_t> bytes = ResourceBytes(module, RT_STRING, name);
        WordReader in(bytes);
        for (int i = 0; i < 16 && !in.Overrun(); ++i) {
            std::wstring text(in.Word(), L'\0');
            for (wchar_t& c : text)
                c = static_cast<wchar_t>(in.Word());
            group.texts.push_back(Narrow(text.c_str(), text.size()));
        }
    }
    return {group};
}

// Texts with no word in them (numbers, versions such as "v1.9") need no translation.
bool HasWord(const std::string& text)
{
    // Looks for two letters in a row. "v1.9" has none, and neither has "&X", since '&' is not a
    // letter; "OK" has one.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (::IsCharAlphaA(text[i]) && ::IsCharAlphaA(text[i + 1]))
            return true;
    }
    return false;
}

class ResourceTextsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Maps the executable as a data file, so its resources can be read without any of its code
        // running.
        module_ = ::LoadLibraryExA((twtest::BinDir() + "Tarnwick.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module_, nullptr);
        // The walks run while the module is loaded; the groups hold string copies, so they stay
        // valid after TearDown frees it.
        for (auto walk : {&MenuTexts, &DialogTexts, &StringTableTexts}) {
            for (TextGroup& group : walk(module_))
                groups_.push_back(std::move(group));
        }
    }
    void TearDown() override { ::FreeLibrary(module_); }

    // Splits at the first tab only: "&Open\tCtrl+O" gives "&Open" and "Ctrl+O". Text with no tab
    // comes back whole as the one element.
    static std::vector<std::string> Halves(const std::string& text)
    {
        const std::size_t tab = text.find('\t');
        if (tab == std::string::npos)
            return {text};
        return {text.substr(0, tab), text.substr(tab + 1)};
    }

    HMODULE module_ = nullptr;
    std::vector<TextGroup> groups_;
};

TEST_F(ResourceTextsTest, EveryMenuDialogAndStringTextHasAnIdentifier)
{
    std::map<std::string, std::string> english;
    tw::IniFile file;
    ASSERT_TRUE(file.Open(twtest::BinDir() + "language\\English.lng"));
    file.ReadSectionIntoMap("String", english, true);
    int checked = 0;
    for (const TextGroup& group : groups_) {
        for (const std::string& text : group.texts) {
            // Menus translate the halves on either side of a tab; the string table whole entries.
            for (const std::string& half : group.where == "string table" ? std::vector<std::string>{text}
                                                                           : Halves(text)) {
                // Texts without a word, empty ones included, are neither checked nor counted.
                if (!HasWord(half))
                    continue;
                ++checked;
                EXPECT_EQ(english.count(half), 1u) << group.where << ": \"" << half << "\" has no identifier";
            }
        }
    }
    // A floor on the number of texts checked, so a walk that finds no resources cannot pass.
    EXPECT_GT(checked, 80);
}

TEST_F(ResourceTextsTest, AccessKeysStayUniqueInEveryLanguage)
{
    const std::string folder = twtest::BinDir() + "language\\";
    tw::LanguageManager languages(folder, "English");
    ASSERT_GE(languages.Count(), 2);
    // Index 0 is skipped; each language from index 1 on is switched to in turn, and every group is
    // checked under it.
    for (int i = 1; i < languages.Count(); ++i) {
        languages.SwitchTo(i);
        for (const TextGroup& group : groups_) {
            // String table entries are not shown together, so their access keys may repeat.
            if (group.where == "string table")
                continue;
            std::map<char, std::string> keys;
            for (const std::string& text : group.texts) {
                // Only the part before a tab is translated and searched, since access keys sit in
                // the label, not in the shortcut.
                const std::string shown = languages.Translate(Halves(text)[0]);
                const std::size_t amp = shown.find('&');
                // A text with no '&', or one ending in '&', has no access key.
                if (amp == std::string::npos || amp + 1 >= shown.size())
                    continue;
                char key = shown[amp + 1];
                ::CharLowerBuffA(&key, 1);
                // emplace keeps the first text for a key. A second text with that key is not
                // added, and at points to the first one for the message.
                auto [at, added] = keys.emplace(key, shown);
                EXPECT_TRUE(added) << languages.At(i).name << ", " << group.where << ": \"" << shown << "\" and \""
                                   << at->second << "\" share their access key";
            }
        }
    }
}

}  // namespace
