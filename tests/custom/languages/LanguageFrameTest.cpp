// Switching the interface language in a running frame: menus, toolbar, status bar and an
// open dialog change at once, and back.
#include "LanguageTestSupport.h"

#include <chrono>
#include <cstdio>

#include "resources/resource.h"
#include "tests/support/WinProcess.h"

namespace langtest {
namespace {

// The seven texts the tests read back after each switch, one per place the language shows: the
// menu bar, a menu item, a toolbar label, the status bar, and the caption, a button and a check
// box of the open Options dialog.
struct ShownTexts {
    std::string menuBar;
    std::string menuItem;  // Extract > Extract from File..., with its accelerator label
    std::string toolbarLabel;
    std::string status;
    std::string dialogCaption;
    std::string dialogCancel;
    std::string dialogCheckBox;
};

// Reads each text from where the program keeps it. The menu item is the first item of the first
// submenu, and the toolbar label is the one on the ID_EXPORT button. The check box is read from
// the dialog's page, not from the dialog itself. The zeroed buffer leaves the label empty if the
// toolbar gives no text.
ShownTexts Read(tw::CMainFrame& frame, HWND dialog, HWND page)
{
    ShownTexts texts;
    HMENU bar = frame.CommandBar().Menu();
    texts.menuBar = MenuItemText(bar, 0);
    texts.menuItem = MenuItemText(::GetSubMenu(bar, 0), 0);
    char label[128] = {};
    ::SendMessageA(frame.StandardToolbar().Hwnd(), TB_GETBUTTONTEXTA, ID_EXPORT, reinterpret_cast<LPARAM>(label));
    texts.toolbarLabel = label;
    texts.status = frame.StatusBar().GetPaneText(0);
    texts.dialogCaption = TextOf(dialog);
    texts.dialogCancel = TextOf(::GetDlgItem(dialog, IDCANCEL));
    texts.dialogCheckBox = TextOf(::GetDlgItem(page, IDC_AUTO_UPDATE_CHECK));
    return texts;
}

// Checks each field with its own expectation, tagged with the step's name, so a failure shows
// which place and which switch kept the old text.
void ExpectTexts(const ShownTexts& shown, const ShownTexts& expected, const char* language)
{
    EXPECT_EQ(shown.menuBar, expected.menuBar) << language;
    EXPECT_EQ(shown.menuItem, expected.menuItem) << language;
    EXPECT_EQ(shown.toolbarLabel, expected.toolbarLabel) << language;
    EXPECT_EQ(shown.status, expected.status) << language;
    EXPECT_EQ(shown.dialogCaption, expected.dialogCaption) << language;
    EXPECT_EQ(shown.dialogCancel, expected.dialogCancel) << language;
    EXPECT_EQ(shown.dialogCheckBox, expected.dialogCheckBox) << language;
}

// Expected texts in field order. The menu item includes its tab and accelerator, so the
// accelerator label is checked too: Ctrl+O becomes Strg+O.
const ShownTexts kEnglish = {"&Extract", "&Extract from File...\tCtrl+O", "Export", "Ready",
                             "Options", "Cancel", "&Automatic check for a new version"};
const ShownTexts kGerman = {"&Extrahieren", "Aus &Datei extrahieren...\tStrg+O", "Exportieren", "Bereit",
                            "Optionen", "Abbrechen", "&Automatisch nach einer neuen Version suchen"};

// All checks run inside the callback, while the Options dialog is still open, so they show that an
// open dialog is retranslated in place. After the dialog closes, the registry must hold the last
// language chosen.
TEST_F(CustomFrameTest, SwitchingChangesTheFrameAndAnOpenDialogAtOnce)
{
    tw::CMainFrame& frame = OpenCustomFrame();
    const int german = LanguageIndex("German");
    ASSERT_GT(german, 0) << "German.lng beside the test";
    // Makes the Options dialog open on its general page, where Read looks for
    // IDC_AUTO_UPDATE_CHECK.
    SetDword("LastOptionID", IDD_OPTIONS_GENERAL);
    bool ran = false;
    frametest::WhenDialogOpens(frame.Hwnd(), [&](HWND dialog) {
        ran = true;
        // The page is the first child of the dialog with the standard dialog class "#32770".
        HWND page = ::FindWindowExA(dialog, nullptr, "#32770", nullptr);
        ExpectTexts(Read(frame, dialog, page), kEnglish, "English");
        // German, back to English, then German again covers switching in both directions and
        // switching a second time. Each step holds its expected texts by reference to the
        // constants.
        const struct {
            int index;
            const ShownTexts& texts;
            const char* name;
        } steps[] = {{german, kGerman, "German"}, {0, kEnglish, "English"}, {german, kGerman, "German again"}};
        for (const auto& step : steps) {
            // Only the Select call is timed. The time is printed and never asserted.
            const auto start = std::chrono::steady_clock::now();
            EXPECT_TRUE(services_->LanguageMenu().Select(step.index));
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start).count();
            std::printf("switch to %s with the Options dialog open: %d ms\n", step.name, static_cast<int>(ms));
            ExpectTexts(Read(frame, dialog, page), step.texts, step.name);
        }
        // Choosing the language already in use makes Select return false.
        EXPECT_FALSE(services_->LanguageMenu().Select(german)) << "already current: nothing happens";
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // Opens the dialog that the callback waits for. The callback closes it by posting IDCANCEL,
    // and ran shows that the callback ran.
    SendCommand(ID_OPTIONS);
    EXPECT_TRUE(ran);
    // The choice is kept under Config\Language.
    char value[64] = {};
    // On input, size is the buffer's size in bytes. RRF_RT_REG_SZ accepts only a string value.
    DWORD size = sizeof(value);
    EXPECT_EQ(::RegGetValueA(HKEY_CURRENT_USER, "software\\Vexmoor\\TarnwickFrameTests\\Config", "Language",
                             RRF_RT_REG_SZ, nullptr, value, &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(value, "German");
}

// The submenu holds "Select Language...", a separator, and then one radio item per language, which
// is why there are count + 2 items.
TEST_F(CustomFrameTest, InterfaceLanguageMenuListsTheLanguagesAsRadioItems)
{
    tw::CMainFrame& frame = OpenCustomFrame();
    HMENU submenu = services_->LanguageMenu().Submenu();
    ASSERT_NE(submenu, nullptr);
    const int count = tw::LanguageManager::Instance().Count();
    ASSERT_EQ(::GetMenuItemCount(submenu), count + 2);
    EXPECT_EQ(::GetMenuItemID(submenu, 0), static_cast<UINT>(ID_LANGUAGE_SELECT));
    EXPECT_EQ(MenuItemText(submenu, 0), "&Select Language...");
    EXPECT_EQ(::GetMenuState(submenu, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(MenuItemText(submenu, 2), "English\t[English]");
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
        ASSERT_TRUE(::GetMenuItemInfoA(submenu, i + 2, TRUE, &info));
        EXPECT_EQ(info.wID, static_cast<UINT>(ID_LANGUAGE_FIRST + i));
        EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
        // Only English is checked, because the fixture always starts in English.
        EXPECT_EQ((info.fState & MFS_CHECKED) != 0, i == 0) << i;
    }
    // Choosing German from the menu moves the mark and translates the menu itself.
    const int german = LanguageIndex("German");
    // Sends the menu command instead of calling Select, so this goes through the frame's command
    // path. The item's position is german + 2 because of the two leading items.
    SendCommand(ID_LANGUAGE_FIRST + german);
    EXPECT_TRUE(::GetMenuState(submenu, german + 2, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(submenu, 2, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_EQ(MenuItemText(submenu, 0), "Sprache &ausw\xe4hlen...");
    // The entry's own name is translated, while the bracketed name stays in English.
    EXPECT_EQ(MenuItemText(submenu, 2), "Englisch\t[English]");
    // The item's status prompt names the translator.
    ::SendMessageA(frame.Hwnd(), WM_MENUSELECT, MAKEWPARAM(ID_LANGUAGE_FIRST + german, 0),
                   reinterpret_cast<LPARAM>(submenu));
    // WM_MENUSELECT makes the frame show the item's prompt in pane 0: the menu text, then " - "
    // and the translator from the language file.
    EXPECT_EQ(frame.StatusBar().GetPaneText(0), "Deutsch\t[German] - Vexmoor");
}

// Dialogs opened after the switch must be built in German from the start.
TEST_F(CustomFrameTest, DialogsOpenInTheCurrentLanguage)
{
    tw::CMainFrame& frame = OpenCustomFrame();
    services_->LanguageMenu().Select(LanguageIndex("German"));
    const struct {
        UINT command;
        const char* caption;
    } cases[] = {
        {ID_APP_ABOUT, "Info \xfc" "ber Tarnwick"},
        {ID_EXTRACT_FOLDER, "Symbole aus Ordner extrahieren"},
    };
    for (const auto& c : cases) {
        std::string caption;
        // The callback takes the caption and posts IDCANCEL so that SendCommand can return before
        // the next case.
        frametest::WhenDialogOpens(frame.Hwnd(), [&](HWND dialog) {
            caption = TextOf(dialog);
            ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        SendCommand(c.command);
        EXPECT_EQ(caption, c.caption) << c.command;
    }
}

// The count pane is built from a format with placeholders, so after the switch it must be rebuilt
// with the same numbers in the German format.
TEST_F(CustomFrameTest, IconCountFollowsTheLanguage)
{
    tw::CMainFrame& frame = OpenCustomFrame();
    ASSERT_TRUE(frame.ExtractFile(twtest::BinDir() + "Tarnwick.exe"));
    // Lets the extraction finish and the count pane update before it is read.
    Pump();
    const std::string english = frame.StatusBar().GetPaneText(tw::frame::kCountPane);
    // A prefix test: rfind at position 0 matches only at the start of the string.
    ASSERT_EQ(english.rfind("1 of ", 0), 0u) << english;
    services_->LanguageMenu().Select(LanguageIndex("German"));
    const std::string german = frame.StatusBar().GetPaneText(tw::frame::kCountPane);
    // Takes the total between "1 of " and the next space. For example, "1 of 12 icon(s)" gives
    // "12", and the expected text is "1 von 12 Symbol(en)".
    EXPECT_EQ(german, "1 von " + english.substr(5, english.find(' ', 5) - 5) + " Symbol(en)");
}

// Every window and item starts as "Ready". After the walk, all of them read "Bereit" except the
// edit control, whose text counts as typed by the user.
TEST_F(CustomFrameTest, WindowWalkTranslatesControlsButNeverWhatIsTyped)
{
    OpenCustomFrame();
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    HWND top = ::CreateWindowExA(0, "STATIC", "Ready", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr, instance,
                                 nullptr);
    // Each child gets "Ready" as its window text. For the tab, list and toolbar, the text that
    // matters is the one set on their items below.
    auto child = [&](const char* type, DWORD style) {
        return ::CreateWindowExA(0, type, "Ready", WS_CHILD | style, 0, 0, 200, 100, top, nullptr, instance, nullptr);
    };
    HWND edit = child("Edit", 0);
    HWND button = child("Button", BS_PUSHBUTTON);
    HWND tabs = child(WC_TABCONTROLA, 0);
    HWND list = child(WC_LISTVIEWA, LVS_REPORT);
    HWND toolbar = child(TOOLBARCLASSNAMEA, 0);
    // A writable buffer, because pszText and iString take a non-const pointer.
    char ready[] = "Ready";
    TCITEMA tab = {};
    tab.mask = TCIF_TEXT;
    tab.pszText = ready;
    ::SendMessageA(tabs, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&tab));
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 80;
    column.pszText = ready;
    ::SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    ::SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Command 1 has no image and gives its label through iString. TB_GETBUTTONTEXTA later reads it
    // by that command.
    TBBUTTON toolbarButton = {I_IMAGENONE, 1, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, reinterpret_cast<INT_PTR>(ready)};
    ::SendMessageA(toolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&toolbarButton));

    services_->LanguageMenu().Select(LanguageIndex("German"));
    // These windows are not the frame's, so the walk is called on them directly after the switch.
    tw::TranslateWindow(top);

    EXPECT_EQ(TextOf(top), "Bereit");
    EXPECT_EQ(TextOf(button), "Bereit");
    EXPECT_EQ(TextOf(edit), "Ready");
    char text[64] = {};
    tab.pszText = text;
    tab.cchTextMax = sizeof(text);
    ::SendMessageA(tabs, TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tab));
    EXPECT_STREQ(text, "Bereit");
    // Only the text is asked for on the read, in the same reused buffer.
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = sizeof(text);
    ::SendMessageA(list, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    EXPECT_STREQ(text, "Bereit");
    ::SendMessageA(toolbar, TB_GETBUTTONTEXTA, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Bereit");
    ::DestroyWindow(top);
}

}  // namespace
}  // namespace langtest
