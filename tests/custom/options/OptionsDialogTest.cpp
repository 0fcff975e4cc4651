// The Options dialog: the page it opens at, the page tree, and the General page's binding
// to the update-check bit of SysFlags.
#include "tests/custom/languages/LanguageTestSupport.h"

#include "resources/resource.h"
#include "resources/resource_skins.h"
#include "custom/skins/FrameSkinManager_win.h"
#include "framework/win/ImageRegistry.h"
#include "shell/settings/AppSettings.h"
#include "shell/frame/FrameHelp.h"
#include "shell/frame/FrameImages.h"
#include "shell/frame/FrameLinks.h"
#include "tests/support/WinProcess.h"

namespace langtest {
namespace {

// The caption control shows the title of the page currently shown.
std::string Caption(HWND dialog)
{
    return TextOf(::GetDlgItem(dialog, IDC_OPTIONS_CAPTION));
}

class OptionsTest : public CustomFrameTest {
protected:
    // Registers a callback for the next dialog the frame opens, then sends command. body runs
    // inside the open dialog, and closeWith is posted so the dialog closes through its own loop
    // once body returns. ran and the busy state are checked after SendCommand returns.
    void Options(UINT command, UINT closeWith, const std::function<void(HWND)>& body)
    {
        bool ran = false;
        frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
            ran = true;
            // While the dialog is open, the frame reports itself busy.
            EXPECT_TRUE(frame_->IsBusy());
            body(dialog);
            ::PostMessageA(dialog, WM_COMMAND, closeWith, 0);
        });
        SendCommand(command);
        EXPECT_TRUE(ran) << command;
        EXPECT_FALSE(frame_->IsBusy());
    }
};

TEST_F(OptionsTest, OpensAtTheLastPageAndSelectLanguageAtItsOwn)
{
    OpenCustomFrame();
    // No page stored yet: the first one.
    Options(ID_OPTIONS, IDCANCEL, [](HWND dialog) {
        EXPECT_EQ(TextOf(dialog), "Options");
        EXPECT_EQ(Caption(dialog), "General");
        HWND tree = ::GetDlgItem(dialog, IDC_OPTIONS_TREE);
        // The page tree holds four entries.
        EXPECT_EQ(::SendMessageA(tree, TVM_GETCOUNT, 0, 0), 4);
        const COLORREF window = ::GetSysColor(COLOR_WINDOW);
        const COLORREF background = static_cast<COLORREF>(::SendMessageA(tree, TVM_GETBKCOLOR, 0, 0));
        // The tree background is the window colour 6% darker per channel, with integer division:
        // 255 gives 255 - 15 = 240.
        auto darker = [](int v) { return v - v * 6 / 100; };
        EXPECT_EQ(background, RGB(darker(GetRValue(window)), darker(GetGValue(window)), darker(GetBValue(window))));
    });
    // Opening through Select Language shows that page rather than the stored one.
    Options(ID_LANGUAGE_SELECT, IDCANCEL, [](HWND dialog) { EXPECT_EQ(Caption(dialog), "Select Language"); });
    // Saving writes the page last shown to LastOptionID, and the next ID_OPTIONS opens at that
    // page.
    tw::AppSettings::Instance().lastOptionId.Save();
    DWORD last = 0;
    ASSERT_TRUE(GetDword("LastOptionID", last));
    EXPECT_EQ(last, static_cast<DWORD>(IDD_SELECT_LANGUAGE));
    Options(ID_OPTIONS, IDCANCEL, [](HWND dialog) {
        EXPECT_EQ(Caption(dialog), "Select Language");
        // The page is a child dialog of the Options dialog, found by the standard dialog class.
        HWND page = ::FindWindowExA(dialog, nullptr, "#32770", nullptr);
        HWND list = ::GetDlgItem(page, IDC_LANGUAGE_LIST);
        EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), tw::LanguageManager::Instance().Count());
        // The selected row is the language in use, which is why Set As Default is disabled.
        EXPECT_EQ(::SendMessageA(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED), tw::LanguageManager::Instance().CurrentIndex());
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_LANGUAGE_SET_DEFAULT))) << "the current language";
        EXPECT_EQ(TextOf(::GetDlgItem(page, IDC_LANGUAGE_TRANSLATOR)), "Vexmoor");
    });
    // The list only borrowed the flags: they outlive the page.
    EXPECT_EQ(ImageList_GetImageCount(tw::CImageRegistry::Instance().List(tw::frame::images::kLanguageFlags)),
              tw::LanguageManager::Instance().Count());
    // The skins entry hosts the Select Skins page with its list of skins.
    Options(ID_SKIN_SELECT, IDCANCEL, [](HWND dialog) {
        EXPECT_EQ(Caption(dialog), "Select Skins");
        HWND page = ::FindWindowExA(dialog, nullptr, "#32770", nullptr);
        EXPECT_NE(::GetDlgItem(page, IDC_SKIN_LIST), nullptr);
    });
}

TEST_F(OptionsTest, SetAsDefaultSwitchesTheLanguageAndTranslatesTheDialog)
{
    tw::CMainFrame& frame = OpenCustomFrame();
    const int german = LanguageIndex("German");
    Options(ID_LANGUAGE_SELECT, IDCANCEL, [&](HWND dialog) {
        HWND page = ::FindWindowExA(dialog, nullptr, "#32770", nullptr);
        HWND list = ::GetDlgItem(page, IDC_LANGUAGE_LIST);
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list, LVM_SETITEMSTATE, german, reinterpret_cast<LPARAM>(&state));
        HWND button = ::GetDlgItem(page, IDC_LANGUAGE_SET_DEFAULT);
        // Enabled because the selected language is not the current one.
        ASSERT_TRUE(::IsWindowEnabled(button));
        ::SendMessageA(button, BM_CLICK, 0, 0);
        EXPECT_TRUE(tw::LanguageManager::Instance().IsCurrent(german));
        // Once the language is current, the button is disabled again, and the dialog, its caption
        // and the frame's menu are translated in place.
        EXPECT_FALSE(::IsWindowEnabled(button));
        EXPECT_EQ(TextOf(dialog), "Optionen");
        EXPECT_EQ(Caption(dialog), "Sprache ausw\xe4hlen");
        EXPECT_EQ(MenuItemText(frame.CommandBar().Menu(), 0), "&Extrahieren");
    });
}

TEST_F(OptionsTest, GeneralPageTicksWhenTheUpdateCheckRuns)
{
    OpenCustomFrame();
    // Both the stored value and the in-memory setting point at the General page, so the dialog
    // opens there.
    SetDword("LastOptionID", IDD_OPTIONS_GENERAL);
    tw::AppSettings::Instance().lastOptionId.value = IDD_OPTIONS_GENERAL;
    // When bit 0x2 of sysFlags is set, the box is unticked; each case clicks the box, and the bit
    // flips only when OK closes the dialog. For example, 0x7 shows unticked, the click ticks it,
    // and OK writes 0x7 & ~0x2 = 0x5.
    const struct {
        std::uint32_t before;
        UINT closeWith;
        std::uint32_t after;
        bool ticked;
    } cases[] = {
        {0x0, IDOK, 0x2, true},      // ticked: untick it
        {0x7, IDOK, 0x5, false},     // unticked: tick it; other bits stay
        {0x0, IDCANCEL, 0x0, true},  // Cancel keeps the setting
    };
    for (const auto& c : cases) {
        tw::AppSettings::Instance().sysFlags = c.before;
        Options(ID_OPTIONS, c.closeWith, [&](HWND dialog) {
            HWND page = ::FindWindowExA(dialog, nullptr, "#32770", nullptr);
            HWND box = ::GetDlgItem(page, IDC_AUTO_UPDATE_CHECK);
            EXPECT_EQ(::SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED, c.ticked) << c.before;
            ::SendMessageA(box, BM_CLICK, 0, 0);
        });
        EXPECT_EQ(tw::AppSettings::Instance().sysFlags, c.after) << c.before;
    }
}

TEST_F(OptionsTest, LinksOpenTheTranslatorsAddressesAndTheHomepage)
{
    OpenCustomFrame();
    std::vector<std::string> opened;
    // Records each link instead of opening it; the default LinkOpener is put back afterwards.
    tw::links::SetLinkOpener([&](void*, const std::string& link, int) {
        opened.push_back(link);
        return true;
    });
    Options(ID_LANGUAGE_SELECT, IDCANCEL, [](HWND dialog) {
        HWND page = ::FindWindowExA(dialog, nullptr, "#32770", nullptr);
        // Two links are clicked on the page and one on the Options dialog itself, and the links
        // are expected in that order.
        for (int id : {IDC_LANGUAGE_EMAIL, IDC_LANGUAGE_WEBSITE})
            ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(page, id)));
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_OPTIONS_LINK, STN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_OPTIONS_LINK)));
    });
    tw::links::SetLinkOpener(tw::links::LinkOpener());
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:support@tarnwick.example.org", "https://tarnwick.example.org/",
                                                 tw::links::kProductPage}));
}

TEST_F(OptionsTest, HelpOnTheLanguagePageShowsTheTopicOnLanguageFiles)
{
    OpenCustomFrame();
    std::vector<std::string> shown;
    // Records the help request instead of showing help; the caller is cleared afterwards.
    tw::help::SetHelpCaller([&](HWND, const std::string& fileAndTopic, UINT) { shown.push_back(fileAndTopic); });
    Options(ID_LANGUAGE_SELECT, IDCANCEL, [](HWND dialog) {
        HWND page = ::FindWindowExA(dialog, nullptr, "#32770", nullptr);
        ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_LANGUAGE_HELP, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_LANGUAGE_HELP)));
    });
    tw::help::SetHelpCaller(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    // The request names the help file in the program's folder, followed by the localization topic.
    EXPECT_EQ(shown[0], twtest::BinDir() + tw::help::kFileName + tw::help::kLocalizationTopic);
}

int SkinIndex(const std::string& name)
{
    // Returns the skin's position in the manager's list, or -1 when no skin has that name.
    const auto& skins = tw::CFrameSkinManager::Instance().Skins();
    for (std::size_t i = 0; i < skins.size(); ++i) {
        if (skins[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Selects a row of a page's list, as a click does; with doubleClick, double-clicks it.
void ChooseRow(HWND list, int row, bool doubleClick)
{
    LVITEMA state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
    if (!doubleClick)
        return;
    // LVM_GETITEMRECT reads the kind of rectangle from left, so LVIR_LABEL asks for the label's
    // bounds.
    RECT item = {LVIR_LABEL};
    ::SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&item));
    // A point 4 pixels inside the label's left edge and halfway down, so the click lands on the
    // label.
    const LPARAM at = MAKELPARAM(item.left + 4, (item.top + item.bottom) / 2);
    ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(list, WM_LBUTTONUP, 0, at);
    ::SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::SendMessageA(list, WM_LBUTTONUP, 0, at);
}

TEST_F(OptionsTest, OkOrADoubleClickAppliesTheSkinOrLanguageShownCancelKeepsThem)
{
    tw::CMainFrame& frame = OpenCustomFrame();
    tw::CFrameSkinManager& skins = tw::CFrameSkinManager::Instance();
    // Sends the disable command first, so the first case expects an empty skin name after Cancel.
    skins.OnMenuCommand(tw::CFrameSkinManager::kDisableCommand, frame.Hwnd());
    ASSERT_GE(SkinIndex("Slate"), 0);
    ASSERT_GE(SkinIndex("Pebble"), 0);
    const int german = LanguageIndex("German");
    // skin and german give the state in force after each case. Cases run in order, each starting
    // from the previous result. A double-click applies Pebble even when Cancel then closes the
    // dialog.
    const struct {
        UINT command;
        int listId;
        int row;
        bool doubleClick;
        UINT closeWith;
        const char* skin;  // in force afterwards
        bool german;       // in force afterwards
    } cases[] = {
        {ID_SKIN_SELECT, IDC_SKIN_LIST, SkinIndex("Slate"), false, IDCANCEL, "", false},
        {ID_SKIN_SELECT, IDC_SKIN_LIST, SkinIndex("Slate"), false, IDOK, "Slate", false},
        {ID_SKIN_SELECT, IDC_SKIN_LIST, SkinIndex("Pebble"), true, IDCANCEL, "Pebble", false},
        {ID_LANGUAGE_SELECT, IDC_LANGUAGE_LIST, german, false, IDCANCEL, "Pebble", false},
        {ID_LANGUAGE_SELECT, IDC_LANGUAGE_LIST, german, false, IDOK, "Pebble", true},
    };
    for (const auto& c : cases) {
        // Failure messages name the expected skin and the closing command.
        SCOPED_TRACE(c.skin);
        SCOPED_TRACE(c.closeWith);
        Options(c.command, c.closeWith, [&](HWND dialog) {
            HWND page = ::FindWindowExA(dialog, nullptr, "#32770", nullptr);
            HWND list = ::GetDlgItem(page, c.listId);
            // The list and its button lie inside the page's frame.
            RECT inside = {};
            ::GetClientRect(page, &inside);
            // The list and the control after it in tab order, its button, must lie within the
            // page's client area.
            for (HWND control : {list, ::GetNextDlgTabItem(page, list, FALSE)}) {
                RECT rect = {};
                ::GetWindowRect(control, &rect);
                ::MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
                EXPECT_LE(rect.right, inside.right);
                EXPECT_LE(rect.bottom, inside.bottom);
            }
            // Unticks the disable box when it is ticked, before a row is chosen.
            if (c.listId == IDC_SKIN_LIST && ::IsDlgButtonChecked(page, IDC_SKIN_DISABLE) == BST_CHECKED)
                ::SendDlgItemMessageA(page, IDC_SKIN_DISABLE, BM_CLICK, 0, 0);
            ChooseRow(list, c.row, c.doubleClick);
        });
        EXPECT_EQ(skins.SkinName(), c.skin);
        EXPECT_EQ(tw::LanguageManager::Instance().IsCurrent(german), c.german);
    }
    // Sends the same disable command as at the start once more.
    skins.OnMenuCommand(tw::CFrameSkinManager::kDisableCommand, frame.Hwnd());
}

}  // namespace
}  // namespace langtest
