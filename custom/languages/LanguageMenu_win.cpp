/*
 * Builds the language list inside the main frame's Interface Language submenu and keeps the frame
 * and the thread's other windows in step with the current language. The constructor hooks the
 * frame's message handlers and routes every command from ID_LANGUAGE_FIRST to ID_LANGUAGE_LAST to
 * Select, using the offset as the language index. Start fills the submenu once and then translates
 * the frame. Select and ReloadCurrent change language through SwitchLanguage, which also stores
 * the choice, and then call ApplyEverywhere. While a language item is highlighted, ProcessMessage
 * puts that language's command text in the status bar.
 */
#include "custom/languages/LanguageMenu_win.h"

#include <algorithm>

#include "custom/languages/LanguageManager_win.h"
#include "resources/resource.h"
#include "shell/frame/MainFrame.h"

namespace tw {
namespace {

// The submenu is found by its text as the menu resource has it, before any translation.
const char kSubmenuText[] = "Interface &Language";
const char kSelectLanguageText[] = "&Select Language...";

// Searches depth-first by position, comparing each popup's own text before searching inside it, so
// the first match in menu order wins; returns null when no popup at any depth has the text
// kSubmenuText.
HMENU FindSubmenu(HMENU menu)
{
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU sub = ::GetSubMenu(menu, i);
        if (!sub)
            continue;
        // GetMenuStringA cuts a longer text to fit this buffer, and a cut text never equals
        // kSubmenuText.
        char text[256] = {};
        ::GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
        if (TStdStr(text) == kSubmenuText)
            return sub;
        if (HMENU found = FindSubmenu(sub))
            return found;
    }
    return nullptr;
}

// Callback for EnumThreadWindows: frame carries the main frame's handle, which ApplyToFrame has
// already translated, so that window is skipped and so is every hidden window; returning TRUE
// keeps the enumeration going through all of the thread's windows.
BOOL CALLBACK TranslateThreadWindow(HWND window, LPARAM frame)
{
    if (window != reinterpret_cast<HWND>(frame) && ::IsWindowVisible(window))
        TranslateWindow(window);
    return TRUE;
}

}  // namespace

// The command id minus ID_LANGUAGE_FIRST is the language index, so ID_LANGUAGE_FIRST + 2 selects
// language 2.
CLanguageMenu::CLanguageMenu(CMainFrame& frame) : frame_(frame)
{
    frame_.AddMessageHandler(this);
    frame_.SetCommandHandler(ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST,
                             [this](UINT id) { Select(static_cast<int>(id - ID_LANGUAGE_FIRST)); });
}

// The frame has held a pointer to this handler since the constructor, so it is removed before this
// object goes.
CLanguageMenu::~CLanguageMenu()
{
    frame_.RemoveMessageHandler(this);
}

// The submenu is filled before the frame is translated, so the new items exist when TranslateMenu
// walks the menu.
void CLanguageMenu::Start()
{
    BuildSubmenu();
    ApplyToFrame();
}

void CLanguageMenu::BuildSubmenu()
{
    submenu_ = FindSubmenu(frame_.CommandBar().Menu());
    // A submenu that already has more than one item counts as filled, so a second call adds no
    // duplicate items.
    if (!submenu_ || ::GetMenuItemCount(submenu_) > 1)
        return;
    ::InsertMenuA(submenu_, 0, MF_BYPOSITION | MF_STRING, ID_LANGUAGE_SELECT, Translate(kSelectLanguageText).c_str());
    LanguageManager& languages = LanguageManager::Instance();
    // The command range caps the list: a language whose index is past ID_LANGUAGE_LAST -
    // ID_LANGUAGE_FIRST gets no item.
    const int count = std::min(languages.Count(), static_cast<int>(ID_LANGUAGE_LAST - ID_LANGUAGE_FIRST + 1));
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA item = {};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        item.fType = MFT_STRING | MFT_RADIOCHECK;
        item.wID = ID_LANGUAGE_FIRST + static_cast<UINT>(i);
        TStdStr text = languages.MenuText(i);
        // dwTypeData points into text, which lives until the end of this iteration, after
        // InsertMenuItemA has read it.
        item.dwTypeData = &text[0];
        ::InsertMenuItemA(submenu_, static_cast<UINT>(::GetMenuItemCount(submenu_)), TRUE, &item);
    }
    // A negative current index is shown as language 0 checked.
    const int current = std::max(languages.CurrentIndex(), 0);
    ::CheckMenuRadioItem(submenu_, ID_LANGUAGE_FIRST, ID_LANGUAGE_FIRST + count - 1, ID_LANGUAGE_FIRST + current,
                         MF_BYCOMMAND);
}

// An index out of range or already current is rejected before anything changes; otherwise the
// radio check moves, the language switches and is stored, and every window is translated again.
bool CLanguageMenu::Select(int index)
{
    LanguageManager& languages = LanguageManager::Instance();
    if (index < 0 || index >= languages.Count() || languages.IsCurrent(index))
        return false;
    if (submenu_) {
        ::CheckMenuRadioItem(submenu_, ID_LANGUAGE_FIRST, ID_LANGUAGE_FIRST + languages.Count() - 1,
                             ID_LANGUAGE_FIRST + index, MF_BYCOMMAND);
    }
    SwitchLanguage(index);
    ApplyEverywhere();
    return true;
}

void CLanguageMenu::ReloadCurrent()
{
    const int current = LanguageManager::Instance().CurrentIndex();
    if (current <= 0)
        return;  // English is built in: there is no file to read again
    // By way of English, so that every text on screen finds its identifier again and the
    // new file is read when its language becomes current once more.
    SwitchLanguage(0);
    // Each switch needs its own ApplyEverywhere: the first brings the texts on screen back to
    // English, the second takes them from English to the file just read.
    ApplyEverywhere();
    SwitchLanguage(current);
    ApplyEverywhere();
}

void CLanguageMenu::ApplyEverywhere()
{
    // The frame is translated here, and TranslateThreadWindow skips it so it is not done twice.
    ApplyToFrame();
    // Open dialogs follow at once, not only the frame.
    ::EnumThreadWindows(::GetCurrentThreadId(), &TranslateThreadWindow, reinterpret_cast<LPARAM>(frame_.Hwnd()));
}

// Translates the frame window and its menu, lets the frame refresh its own texts, then puts the
// non-empty path and count pane texts through Translate; the redraw repaints the frame, its
// non-client area and all children.
void CLanguageMenu::ApplyToFrame()
{
    TranslateWindow(frame_.Hwnd());
    TranslateMenu(frame_.CommandBar().Menu());
    frame_.RefreshTexts();
    for (int pane : {frame::kPathPane, frame::kCountPane}) {
        const TStdStr text = frame_.StatusBar().GetPaneText(pane);
        if (!text.empty())
            frame_.StatusBar().SetPaneText(pane, Translate(text));
    }
    ::RedrawWindow(frame_.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

bool CLanguageMenu::ProcessMessage(CMessage& m)
{
    if (m.msg != WM_MENUSELECT)
        return false;
    const UINT id = LOWORD(m.wParam);
    const UINT flags = HIWORD(m.wParam);
    // Popups, ids outside the language range and a zero lParam are passed on to other handlers.
    if ((flags & MF_POPUP) || id < ID_LANGUAGE_FIRST || id > ID_LANGUAGE_LAST || !m.lParam)
        return false;
    // The highlighted language's command text goes into the default pane, and a result of 0 marks
    // the message as handled.
    frame_.StatusBar().SetPaneText(CStatusBar::kDefaultPane, LanguageManager::Instance().CommandText(id));
    m.result = 0;
    return true;
}

}  // namespace tw
