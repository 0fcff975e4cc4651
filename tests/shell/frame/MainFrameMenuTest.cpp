// The frame's menu, accelerators, texts, status bar and pictures, read back from the real
// windows.
#include <string>

#include "framework/core/Translation.h"
#include "framework/win/ImageRegistry.h"
#include "framework/win/StringResources.h"
#include "shell/frame/FrameImages.h"
#include "tests/shell/frame/FrameFixture.h"

namespace frametest {
namespace {

// Returns the item's text with its & mnemonics and its tab-separated accelerator text, as the
// table lists them. Text longer than the 256-byte buffer is truncated.
std::string ItemText(HMENU menu, int position)
{
    char text[256] = {};
    ::GetMenuStringA(menu, position, text, sizeof(text), MF_BYPOSITION);
    return text;
}

// One expected item. A popup of {1, 11} means the Toolbars submenu of the View menu, and position
// is the item's place within that popup.
struct MenuRow {
    std::vector<int> popup;  // positions from the menu bar down to the popup
    int position;
    const char* text;        // nullptr: a separator
    UINT id;                 // 0: a popup
};

// clang-format off
const MenuRow kMenu[] = {
    {{0}, 0, "&Extract from File...\tCtrl+O", 57601},
    {{0}, 1, "Extract from &Folder...\tCtrl+F", 33959},
    {{0}, 2, nullptr, 0},
    {{0}, 3, "&Recent Files", 0},
    {{0, 3}, 0, "(empty)", 57616},
    {{0}, 4, nullptr, 0},
    {{0}, 5, "E&xit", 57665},
    {{1}, 0, "&Export...", 57604},
    {{1}, 1, "Export &All...", 33970},
    {{1}, 2, "Export All as P&NG...", 33972},
    {{1}, 3, "&Copy to Clipboard\tCtrl+C", 32837},
    {{1}, 4, "&Save Image As...", 33971},
    {{1}, 5, nullptr, 0},
    {{1}, 6, "&Distinct Icons Only", 33973},
    {{1}, 7, "Search by &Name\tCtrl+E", 33974},
    {{1}, 8, nullptr, 0},
    {{1}, 9, "Status &Bar", 59393},
    {{1}, 10, nullptr, 0},
    {{1}, 11, "&Toolbars", 0},
    {{1, 11}, 0, "&Standard Buttons", 33320},
    {{1, 11}, 1, "External &Tools Bar", 33321},
    {{1, 11}, 2, "&Find Bar", 33975},
    {{1, 11}, 3, nullptr, 0},
    {{1, 11}, 4, "Lock the Tool&bars", 33339},
    {{1, 11}, 5, "&Customize...", 33340},
    {{1}, 12, "&Panes", 0},
    {{1, 12}, 0, "&Information Pane", 100},
    {{1, 12}, 1, "&Explorer Pane", 101},
    {{1}, 13, nullptr, 0},
    {{1}, 14, "Interface &Language", 0},
    {{1}, 15, nullptr, 0},
    {{1}, 16, "Sk&ins", 0},
    {{2}, 0, "&External Tools", 0},
    {{2}, 1, nullptr, 0},
    {{2}, 2, "&Options...", 33158},
    {{3}, 0, "&User Manual\tF1", 33780},
    {{3}, 1, "&Feedback", 33834},
    {{3}, 2, nullptr, 0},
    {{3}, 3, "&Tell A Friend", 33831},
    {{3}, 4, "Tarnwick &Homepage", 33825},
    {{3}, 5, "&Check for Update...", 33826},
    {{3}, 6, nullptr, 0},
    {{3}, 7, "&About Tarnwick...", 57664},
};
// clang-format on

TEST_F(FrameTest, MenuBarShowsMenu128WithEveryItem)
{
    tw::CMainFrame& frame = OpenFrame();
    // The command bar takes over the menu and the frame keeps none, so every menu check goes
    // through CommandBar().Menu().
    EXPECT_EQ(::GetMenu(frame.Hwnd()), nullptr) << "the menu bar took over the frame's menu";
    HMENU bar = frame.CommandBar().Menu();
    ASSERT_NE(bar, nullptr);
    const char* popups[] = {"&Extract", "&View", "&Tools", "&Help"};
    ASSERT_EQ(::GetMenuItemCount(bar), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ItemText(bar, i), popups[i]);
    // The command bar has one button for each top-level popup.
    EXPECT_EQ(::SendMessageA(frame.CommandBar().Hwnd(), TB_BUTTONCOUNT, 0, 0), 4);

    // Each row is either a separator, an item with a command ID, or a submenu (ID 0). SCOPED_TRACE
    // tags any failure with the row's text.
    for (const MenuRow& row : kMenu) {
        HMENU popup = Popup(row.popup);
        ASSERT_NE(popup, nullptr);
        SCOPED_TRACE(row.text ? row.text : "separator");
        UINT state = ::GetMenuState(popup, row.position, MF_BYPOSITION);
        if (!row.text) {
            EXPECT_TRUE(state & MF_SEPARATOR);
            continue;
        }
        EXPECT_EQ(ItemText(popup, row.position), row.text);
        if (row.id)
            EXPECT_EQ(::GetMenuItemID(popup, row.position), row.id);
        else
            EXPECT_NE(::GetSubMenu(popup, row.position), nullptr);
    }
    // Whole counts catch items the table does not list. Extract must have 6 items, View 17 and
    // Help 8.
    EXPECT_EQ(::GetMenuItemCount(Popup({0})), 6);
    EXPECT_EQ(::GetMenuItemCount(Popup({1})), 17);
    EXPECT_EQ(::GetMenuItemCount(Popup({3})), 8);
    // Recent Files starts with one greyed "(empty)" placeholder, and the recent-files object holds
    // that same submenu handle.
    EXPECT_TRUE(::GetMenuState(Popup({0, 3}), 57616, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(frame.RecentFiles().Menu(), Popup({0, 3}));
}

TEST_F(FrameTest, AcceleratorTable128)
{
    tw::CMainFrame& frame = OpenFrame();
    ACCEL keys[8] = {};
    // The buffer holds 8 entries, so an extra entry in the table would show up as a count above 5.
    int count = ::CopyAcceleratorTableA(frame.Accelerators(), keys, 8);
    ASSERT_EQ(count, 5);
    struct {
        WORD key;
        BYTE modifiers;
        WORD command;
    } const expected[] = {{'O', FVIRTKEY | FCONTROL, 57601},
                          {'F', FVIRTKEY | FCONTROL, 33959},
                          {'C', FVIRTKEY | FCONTROL, 32837},
                          {'E', FVIRTKEY | FCONTROL, 33974},
                          {VK_F1, FVIRTKEY, 33780}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(keys[i].key, expected[i].key);
        // FNOINVERT is masked off, so only the key, its modifiers and the command are compared.
        EXPECT_EQ(keys[i].fVirt & ~FNOINVERT, expected[i].modifiers);
        EXPECT_EQ(keys[i].cmd, expected[i].command);
    }
}

TEST_F(FrameTest, StringTableGivesPromptsAndTooltips)
{
    // Prompt and tooltip for each ID, where an empty tooltip means none. IDs such as 57345 and 128
    // carry only a text: "Ready" and the program name.
    struct {
        UINT id;
        const char* prompt;
        const char* tooltip;
    } const rows[] = {
        {57601, "Extract icon from file", "Extract icon from file"},
        {57604, "Export to icon file", "Export"},
        {32837, "&Copy to Clipboard", "Copy"},
        {59393, "Shows or hides the status bar.", "Toggle StatusBar"},
        {33320, "Displays the Standard Buttons toolbar.", ""},
        {33339, "Locks the sizes and positions of the toolbars.", ""},
        {100, "Show or hide the information pane", ""},
        {101, "Show or hide explorer pane", ""},
        {33158, "Enables you to change settings.", "Options"},
        {33825, "Go to the Tarnwick homepage", ""},
        {32103, "Tools", "External Tools"},
        {1353, "Copy file path to clipboard", ""},
        {57664, "Display program information, version number and copyright", "About"},
        {57665, "Quit the application", "Exit"},
        {57345, "Ready", ""},
        {128, "Tarnwick", ""},
    };
    for (const auto& row : rows) {
        // Both lookups are plain functions and need no frame to be open.
        EXPECT_EQ(tw::CommandPrompt(row.id), row.prompt) << row.id;
        EXPECT_EQ(tw::CommandTooltip(row.id), row.tooltip) << row.id;
    }
}

TEST_F(FrameTest, StatusBarShowsPromptsAndIdleText)
{
    tw::CMainFrame& frame = OpenFrame();
    // The status bar is the frame's child with ID 59393, the same ID as the Status Bar menu
    // command.
    HWND status = ::GetDlgItem(frame.Hwnd(), 59393);
    ASSERT_EQ(status, frame.StatusBar().Hwnd());
    // Three parts: 0 holds prompts and idle text, 1 holds the open path and 2 the icon count.
    EXPECT_EQ(::SendMessageA(status, SB_GETPARTS, 0, 0), 3);
    EXPECT_EQ(frame.StatusBar().GetPaneText(0), "Ready");
    EXPECT_EQ(frame.StatusBar().GetPaneText(2), "no available icons");
    EXPECT_EQ(frame.StatusBar().GetPaneText(1), "");

    ::SendMessageA(frame.Hwnd(), WM_MENUSELECT, MAKEWPARAM(57604, MF_STRING), reinterpret_cast<LPARAM>(Popup({1})));
    // Selecting Export in the View popup puts its prompt in part 0. The next WM_MENUSELECT, with
    // flags 0xFFFF and no menu, is the menu-closed form and brings back "Ready".
    EXPECT_EQ(frame.StatusBar().GetPaneText(0), "Export to icon file");
    ::SendMessageA(frame.Hwnd(), WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(frame.StatusBar().GetPaneText(0), "Ready");
    ::SendMessageA(frame.Hwnd(), 0x0362, 57665, 0);
    // Message 0x0362 with a command ID in wParam also shows that command's prompt.
    EXPECT_EQ(frame.StatusBar().GetPaneText(0), "Quit the application");

    // Opening a file puts its path in part 1 once pending messages are pumped.
    EXPECT_TRUE(frame.OpenPath("C:\\windows\\notepad.exe"));
    Pump();
    EXPECT_EQ(frame.StatusBar().GetPaneText(1), "C:\\windows\\notepad.exe");
}

TEST_F(FrameTest, ToolbarTooltipsComeFromTheStringTable)
{
    tw::CMainFrame& frame = OpenFrame();
    // Only the code and idFrom are set, with idFrom holding the command ID. The frame answers by
    // pointing lpszText at the tooltip text for 57604.
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = nullptr;
    info.hdr.idFrom = 57604;
    info.hdr.code = TTN_GETDISPINFOA;
    ::SendMessageA(frame.Hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, "Export");
}

TEST_F(FrameTest, WindowClassTitleAndMinimumSize)
{
    tw::CMainFrame& frame = OpenFrame();
    char name[64] = {};
    ::GetClassNameA(frame.Hwnd(), name, sizeof(name));
    EXPECT_STREQ(name, "Vexmoor Tarnwick");
    char title[64] = {};
    ::GetWindowTextA(frame.Hwnd(), title, sizeof(title));
    EXPECT_STREQ(title, "Tarnwick v1.9");
    MINMAXINFO info = {};
    ::SendMessageA(frame.Hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // Without a skin, the window cannot be tracked smaller than 400 x 300.
    EXPECT_EQ(info.ptMinTrackSize.x, 400);
    EXPECT_EQ(info.ptMinTrackSize.y, 300);

    // A skinned frame maximises into the work area (no taskbar hides itself here).
    frame.SetSkinActive(true);
    // With the skin active, the maximised position and the largest track size must match the work
    // area reported by SPI_GETWORKAREA.
    MINMAXINFO skinned = {};
    ::SendMessageA(frame.Hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&skinned));
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(skinned.ptMaxPosition.x, work.left);
    EXPECT_EQ(skinned.ptMaxPosition.y, work.top);
    EXPECT_EQ(skinned.ptMaxTrackSize.x, work.right - work.left);
    EXPECT_EQ(skinned.ptMaxTrackSize.y, work.bottom - work.top);
    frame.SetSkinActive(false);
}

TEST_F(FrameTest, ImageRegistryHoldsTheSharedCommandPictures)
{
    tw::CMainFrame& frame = OpenFrame();
    (void)frame;
    // The list comes from the process-wide registry, not from the frame. The frame is opened first
    // so that the list is registered.
    HIMAGELIST list = tw::CImageRegistry::Instance().List(tw::frame::images::kCommandPictures);
    ASSERT_NE(list, nullptr);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
    // At least 26 images. Below, each listed index must draw successfully into a 16 x 16 memory
    // bitmap.
    EXPECT_GE(ImageList_GetImageCount(list), 26);
    // Every named picture draws.
    HDC screen = ::GetDC(nullptr);
    // A memory DC with a compatible 16 x 16 bitmap gives Draw a surface. The old object is
    // reselected before the bitmap and DC are deleted.
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    for (unsigned index : {3u, 4u, 6u, 8u, 10u, 11u, 14u, 15u, 24u, 25u})
        EXPECT_TRUE(tw::CImageRegistry::Instance().Draw(
            tw::MakePicture(tw::frame::images::kCommandPictures, index), dc, 0, 0, false))
            << index;
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    // Menu items of the help menu and of toolbar commands have pictures.
    for (UINT command : {33825u, 33831u, 33834u, 57601u, 57664u})
        EXPECT_NE(tw::CImageRegistry::Instance().ImageForCommand(command), tw::kNoPicture) << command;
    // Standard Buttons has no picture, so the lookup returns kNoPicture.
    EXPECT_EQ(tw::CImageRegistry::Instance().ImageForCommand(33320), tw::kNoPicture);
}

}  // namespace
}  // namespace frametest

namespace frametest {
namespace {

// Upper-cases every byte, so translated text is easy to tell from the original. The cast to
// unsigned char keeps toupper's argument in range for bytes above 127.
class CShoutingTranslator : public tw::ITranslator {
public:
    TStdStr Translate(const TStdStr& text) const override
    {
        TStdStr loud = text;
        for (char& c : loud)
            c = static_cast<char>(::toupper(static_cast<unsigned char>(c)));
        return loud;
    }
};

TEST_F(FrameTest, TextsFollowTheTranslatorWhenRefreshed)
{
    tw::CMainFrame& frame = OpenFrame();
    CShoutingTranslator translator;
    // The translator is installed and RefreshTexts re-reads every text through it. Pane titles,
    // status text, toolbar labels and CommandTooltip all come out upper-cased.
    tw::SetTranslator(&translator);
    frame.RefreshTexts();
    EXPECT_EQ(frame.ExplorerContainer().Title(), "EXPLORER");
    EXPECT_EQ(frame.InformationTabs().PageTitle(0), "ICON");
    EXPECT_EQ(frame.StatusBar().GetPaneText(0), "READY");
    char label[64] = {};
    ::SendMessageA(frame.StandardToolbar().Hwnd(), TB_GETBUTTONTEXTA, 57604, reinterpret_cast<LPARAM>(label));
    EXPECT_STREQ(label, "EXPORT");
    EXPECT_EQ(tw::CommandTooltip(57665), "EXIT");
    // Clearing the translator and refreshing again restores the plain texts, so later tests see
    // the untranslated strings.
    tw::SetTranslator(nullptr);
    frame.RefreshTexts();
    EXPECT_EQ(frame.ExplorerContainer().Title(), "Explorer");
}

}  // namespace
}  // namespace frametest
