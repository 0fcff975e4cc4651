// The language files that ship with the program: every text the code translates has an
// identifier in English.lng, and every other language gives every identifier a text that
// keeps the placeholders and line breaks. (The menus and dialogs are checked against the
// built program under Wine, in tests/custom/languages.)
#include <gtest/gtest.h>

#include <cctype>

#include "custom/ini/IniFile.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using TextMap = std::map<std::string, std::string>;

fs::path SourceDir()
{
#ifdef _WIN32
    return fs::path(std::string("Z:") + TW_SOURCE_DIR);
#else
    return fs::path(TW_SOURCE_DIR);
#endif
}

TextMap Strings(const fs::path& file, bool byText)
{
    TextMap map;
    tw::IniFile ini;
    EXPECT_TRUE(ini.Open(file.string())) << file;
    ini.ReadSectionIntoMap("String", map, byText);
    return map;
}

// The C string literal's text with its escapes resolved.
std::string Unescape(const std::string& literal)
{
    std::string text;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\' || i + 1 == literal.size()) {
            text += literal[i];
            continue;
        }
        const char c = literal[++i];
        // A code-page character is written as its byte ("\xD7"); the language files in the
        // sources hold it in UTF-8 (Latin-1's range, where Windows-1252 agrees with Unicode).
        if (c == 'x' && i + 2 < literal.size() && std::isxdigit(static_cast<unsigned char>(literal[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(literal[i + 2]))) {
            const unsigned byte = static_cast<unsigned>(std::stoul(literal.substr(i + 1, 2), nullptr, 16));
            i += 2;
            if (byte >= 0xA0) {
                text += static_cast<char>(0xC0 | (byte >> 6));
                text += static_cast<char>(0x80 | (byte & 0x3F));
            } else {
                text += static_cast<char>(byte);
            }
            continue;
        }
        text += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return text;
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

TEST(LanguageFiles, EveryTranslatedLiteralInTheCodeHasAnIdentifier)
{
    const TextMap english = Strings(SourceDir() / "resources/language/English.lng", true);
    // Translate("text") and the formats of ShowMessage(style, "text", ...); a long text may be
    // written as adjacent literals, which the compiler joins.
    const std::regex translated(
        R"re((?:\bTranslate|\bShowMessage)\((?:[^;()"]*,\s*)?("(?:[^"\\]|\\.)*"(?:\s*"(?:[^"\\]|\\.)*")*))re");
    const std::regex piece(R"re("((?:[^"\\]|\\.)*)")re");
    int found = 0;
    for (const char* folder : {"framework", "icon_engine", "extraction", "shell", "custom"}) {
        for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream code;
            code << in.rdbuf();
            const std::string source = code.str();
            for (std::sregex_iterator it(source.begin(), source.end(), translated), end; it != end; ++it) {
                const std::string literals = (*it)[1];
                std::string text;
                for (std::sregex_iterator p(literals.begin(), literals.end(), piece), none; p != none; ++p)
                    text += Unescape((*p)[1]);
                ++found;
                EXPECT_EQ(english.count(text), 1u) << "no identifier in English.lng for \"" << text << "\" ("
                                                   << entry.path().filename().string() << ")";
            }
        }
    }
    EXPECT_GT(found, 5) << "the scan finds the translated literals";
}

TEST(LanguageFiles, EveryLanguageGivesEveryIdentifierWithItsPlaceholders)
{
    const TextMap english = Strings(SourceDir() / "resources/language/English.lng", false);
    ASSERT_GT(english.size(), 100u);
    int languages = 0;
    for (const auto& entry : fs::directory_iterator(SourceDir() / "resources/language")) {
        if (entry.path().extension() != ".lng" || entry.path().stem() == "English")
            continue;
        ++languages;
        const std::string name = entry.path().stem().string();
        const TextMap texts = Strings(entry.path(), false);
        for (const auto& [id, text] : english) {
            auto it = texts.find(id);
            ASSERT_NE(it, texts.end()) << name << " lacks " << id;
            EXPECT_FALSE(it->second.empty()) << name << ": " << id;
            for (const char* mark : {"%1%", "%2%", "%s", "\n", "\t"})
                EXPECT_EQ(Count(it->second, mark), Count(text, mark)) << name << ": " << id << " " << mark;
        }
        for (const auto& [id, text] : texts)
            EXPECT_EQ(english.count(id), 1u) << name << " has " << id << ", which English.lng lacks";
    }
    EXPECT_GE(languages, 1);
}

}  // namespace
