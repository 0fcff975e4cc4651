// The walks over menus and windows across several switches, with languages of the test's
// own in which different English texts look alike.
#include <windows.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "custom/languages/LanguageManager.h"
#include "framework/win/WindowTexts.h"

namespace langtest {
namespace {

// The identifiers shared by every language file this test writes.
const char* const kIds[] = {"Menu_Extract", "Menu_View", "Menu_Tools", "Menu_Help"};

// Builds a [String] file with CRLF line ends, giving each identifier its text in order.
std::string Language(const char* const (&texts)[4])
{
    std::string file = "[String]\r\n";
    for (int i = 0; i < 4; ++i)
        file += std::string(kIds[i]) + "=" + texts[i] + "\r\n";
    return file;
}

std::string MenuTexts(HMENU menu)
{
    std::string texts;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        ::GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
        // Item texts are joined by single spaces.
        texts += (i ? " " : "") + std::string(text);
    }
    return texts;
}

std::string WindowTexts(HWND window)
{
    char own[128] = {}, child[128] = {};
    ::GetWindowTextA(window, own, sizeof(own));
    ::GetWindowTextA(::GetWindow(window, GW_CHILD), child, sizeof(child));
    // The window's own text, a space, then its first child's text.
    return std::string(own) + " " + child;
}

// After Alike, View and Tools show the same text, and after Same, all four do. The following
// language must still give each item its own text.
TEST(LanguageWalk, TextsAlikeInOneLanguageStayApartInTheNext)
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    // The process id keeps the folder apart from that of another run.
    const std::string folder = std::string(temp) + "tw_walk_" + std::to_string(::GetCurrentProcessId()) + "\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const char* const english[] = {"&Extract", "&View", "&Tools", "&Help"};
    const char* const alike[] = {"&Extrahieren", "&Ansicht", "&Ansicht", "&Hilfe"};
    const char* const french[] = {"&Extraire", "&Affichage", "&Outils", "&Aide"};
    const char* const same[] = {"Tarnwick", "Tarnwick", "Tarnwick", "Tarnwick"};
    std::ofstream(folder + "English.lng", std::ios::binary) << Language(english);
    std::ofstream(folder + "Alike.lng", std::ios::binary) << Language(alike);
    std::ofstream(folder + "French.lng", std::ios::binary) << Language(french);
    std::ofstream(folder + "Same.lng", std::ios::binary) << Language(same);

    {
        tw::LanguageManager languages(folder, "English");
        // Installs the manager used by the Translate walks. It is removed before the manager goes
        // out of scope.
        tw::SetTranslator(&languages);
        HMENU bar = ::CreateMenu();
        // Every item has command 100, so the walk cannot tell the items apart by ID.
        for (const char* text : english)
            ::AppendMenuA(bar, MF_STRING, 100, text);
        HWND window = ::CreateWindowA("STATIC", "&View", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ::CreateWindowA("STATIC", "&Tools", WS_CHILD, 0, 0, 50, 50, window, nullptr, nullptr, nullptr);
        const struct {
            const char* language;
            const char* menu;
            const char* windows;
        } steps[] = {
            {"Alike", "&Extrahieren &Ansicht &Ansicht &Hilfe", "&Ansicht &Ansicht"},
            {"French", "&Extraire &Affichage &Outils &Aide", "&Affichage &Outils"},
            {"Same", "Tarnwick Tarnwick Tarnwick Tarnwick", "Tarnwick Tarnwick"},
            {"English", "&Extract &View &Tools &Help", "&View &Tools"},
            {"Alike", "&Extrahieren &Ansicht &Ansicht &Hilfe", "&Ansicht &Ansicht"},
            {"Same", "Tarnwick Tarnwick Tarnwick Tarnwick", "Tarnwick Tarnwick"},
            {"French", "&Extraire &Affichage &Outils &Aide", "&Affichage &Outils"},
        };
        for (const auto& step : steps) {
            ASSERT_TRUE(languages.SwitchTo(std::string(step.language)));
            tw::TranslateMenuTexts(bar);
            tw::TranslateWindowTexts(window);
            EXPECT_EQ(MenuTexts(bar), step.menu) << step.language;
            EXPECT_EQ(WindowTexts(window), step.windows) << step.language;
        }
        // A text the program sets itself is taken as it shows.
        ::SetWindowTextA(window, "&Outils");
        languages.SwitchTo(std::string("English"));
        tw::TranslateWindowTexts(window);
        // The window's own text set to "&Outils" is translated to "&Tools", so both texts now read
        // the same.
        EXPECT_EQ(WindowTexts(window), "&Tools &Tools");
        ::DestroyWindow(window);
        ::DestroyMenu(bar);
        tw::SetTranslator(nullptr);
    }
    for (const char* name : {"English", "Alike", "French", "Same"})
        ::DeleteFileA((folder + name + ".lng").c_str());
    ::RemoveDirectoryA(folder.c_str());
}

}  // namespace
}  // namespace langtest
