// Finding among the icons a folder scan listed, in the real main frame: Distinct Icons Only,
// the search box and the size drop-down choose the rows as the command line chooses its
// lines for the same folder, the other files holding an icon are listed, and the choice is
// there again after a restart.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "cli/CliApp.h"
#include "resources/resource.h"
#include "tests/cli/CliFixture.h"
#include "tests/shell/frame/FrameFixture.h"
#include "shell/frame/FrameExtraction.h"
#include "tests/support/IconFixtures.h"

using namespace twtest;

namespace {

// a.dll has groups 1 (32 x 32, 4 and 8 bits), 2 (16 x 16 mono) and 3 (48 x 48, 32 bits);
// b.dll, c.dll and sub\d.dll are copies of it. e.dll holds group 3's content again as its
// group 1, and a 24 x 24 group 2 of its own: 14 groups, 4 distinct.
class FrameFindTest : public frametest::FrameTest {
protected:
    void SetUp() override
    {
        frametest::FrameTest::SetUp();
        const Bytes i32a = MakeBitmapImage(32, 32, 4, 1), i32b = MakeBitmapImage(32, 32, 8, 2);
        const Bytes mono = MakeBitmapImage(16, 16, 1, 3), i48 = MakeBitmapImage(48, 48, 32, 4);
        const Bytes i24 = MakeBitmapImage(24, 24, 8, 5);
        CPeBuilder a;
        a.AddIcon(1, i32a).AddIcon(2, i32b).AddIcon(3, mono).AddIcon(4, i48);
        a.AddGroup(1, {1, 2}).AddGroup(2, {3}).AddGroup(3, {4});
        const Bytes module = a.Build();
        ::CreateDirectoryA(dir_.File("sub").c_str(), nullptr);
        for (const char* name : {"a.dll", "b.dll", "c.dll", "sub\\d.dll"})
            WriteBytesToFile(dir_.File(name), module);
        CPeBuilder e;
        e.AddIcon(7, i48).AddIcon(8, i24).AddGroup(1, {7}).AddGroup(2, {8});
        WriteBytesToFile(dir_.File("e.dll"), e.Build());
    }

    void Scan()
    {
        frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
            HWND combo = ::GetDlgItem(dialog, IDC_FOLDER_COMBO);
            ::SetWindowTextA(combo, dir_.Path().c_str());
            ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FOLDER_COMBO, CBN_EDITCHANGE),
                           reinterpret_cast<LPARAM>(combo));
            ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FOLDER_START, BN_CLICKED), 0);
            ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        SendCommand(ID_EXTRACT_FOLDER);
    }

    HWND View() const { return frame_->IconViewPane().Window(); }
    int Rows() const { return static_cast<int>(::SendMessageA(View(), LVM_GETITEMCOUNT, 0, 0)); }
    std::string Label(int row) const
    {
        char text[260] = {};
        LVITEMA item = {};
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        ::SendMessageA(View(), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (int row = 0; row < Rows(); ++row)
            labels.push_back(Label(row));
        return labels;
    }
    std::string CountPane() { return frame_->StatusBar().GetPaneText(2); }

    // The search and the size as a user gives them: typed into the box, chosen in the list.
    void Type(const std::string& text)
    {
        ::SetWindowTextA(frame_->FindBar().SearchBox(), text.c_str());  // EN_CHANGE
        Pump();
    }
    void ChooseSize(int index)
    {
        HWND sizes = frame_->FindBar().SizeBox();
        ::SendMessageA(sizes, CB_SETCURSEL, index, 0);
        ::SendMessageA(frame_->FindBar().Hwnd(), WM_COMMAND, MAKEWPARAM(IDC_FIND_SIZE, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(sizes));
        Pump();
    }
    // The icon view's context menu takes its states from the frame's table.
    bool OtherFilesOffered() { return frame_->CommandStates().IsEnabled(ID_OTHER_FILES); }
    bool ToggleChecked() const
    {
        return ::SendMessageA(frame_->FindBar().Buttons(), TB_ISBUTTONCHECKED, ID_VIEW_DISTINCT_ICONS, 0) != 0;
    }

    // How many groups `scan` lists for the same folder and choice, from its last line.
    int CliCount(bool distinct, const std::string& name, int size) const
    {
        std::vector<std::string> args = {"scan", dir_.Path()};
        if (distinct)
            args.push_back("--distinct");
        if (!name.empty())
            args.insert(args.end(), {"--name", name});
        if (size)
            args.insert(args.end(), {"--size", std::to_string(size)});
        const CliRun run = RunCliInProcess(args);
        EXPECT_EQ(run.code, 0) << run.err;
        const std::string& out = run.out;
        const std::string word = distinct ? " distinct" : " icon groups found";
        const std::size_t end = out.rfind(word);
        if (end == std::string::npos)
            return -1;
        std::size_t start = end;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(out[start - 1])))
            --start;
        return std::stoi(out.substr(start, end - start));
    }

    CTempDir dir_;
};

TEST_F(FrameFindTest, DistinctIconsShowEachContentOnceWithItsCopies)
{
    OpenFrame();
    Scan();
    ASSERT_EQ(Rows(), 14);
    EXPECT_EQ(CountPane(), "14 icon(s)");
    EXPECT_FALSE(MenuState(ID_VIEW_DISTINCT_ICONS) & MF_CHECKED);

    SendCommand(ID_VIEW_DISTINCT_ICONS);
    ASSERT_EQ(Rows(), CliCount(true, "", 0));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"a.dll - 1 (\xD7" "4)", "a.dll - 2 (\xD7" "4)",
                                                  "a.dll - 3 (\xD7" "5)", "e.dll - 2"}));
    EXPECT_EQ(CountPane(), "4 of 14 icon(s) shown");
    EXPECT_TRUE(MenuState(ID_VIEW_DISTINCT_ICONS) & MF_CHECKED);
    EXPECT_TRUE(ToggleChecked());

    // The other files holding a.dll - 3, each once, the file shown left out.
    LVITEMA none = {};
    none.stateMask = LVIS_SELECTED;
    ::SendMessageA(View(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    Pump();
    EXPECT_FALSE(OtherFilesOffered()) << "nothing selected";
    frame_->Extraction()->View().SelectItem(3);
    Pump();
    EXPECT_FALSE(OtherFilesOffered()) << "e.dll - 2 has no copies";
    frame_->Extraction()->View().SelectItem(2);  // a.dll - 3
    Pump();
    ASSERT_EQ(frame_->SelectedIconPath(), dir_.File("a.dll"));
    EXPECT_TRUE(OtherFilesOffered());
    std::vector<std::string> listed;
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        HWND list = ::GetDlgItem(dialog, IDC_OTHER_FILES_LIST);
        for (int i = 0; i < ::SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
            char text[MAX_PATH] = {};
            ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            listed.push_back(text);
        }
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    SendCommand(ID_OTHER_FILES);
    std::vector<std::string> expected = {dir_.File("b.dll"), dir_.File("c.dll"), dir_.File("e.dll"),
                                         dir_.File("sub\\d.dll")};
    std::sort(listed.begin(), listed.end());  // within a folder the order is the system's
    EXPECT_EQ(listed, expected);

    // A search keeps the selected group selected, and the count pane says how many are shown.
    Type("a.dll");
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Label(2), "a.dll - 3");  // its copies in the other files no longer match
    EXPECT_EQ(frame_->SelectedIconPath(), dir_.File("a.dll"));
    EXPECT_EQ(CountPane(), "3 of 14 icon(s) shown");
    Type("");

    // The toolbar button is the same command.
    ::SendMessageA(frame_->FindBar().Hwnd(), WM_COMMAND, ID_VIEW_DISTINCT_ICONS,
                   reinterpret_cast<LPARAM>(frame_->FindBar().Buttons()));
    Pump();
    EXPECT_EQ(Rows(), 14);
    EXPECT_FALSE(ToggleChecked());
    EXPECT_EQ(frame_->SelectedIconPath(), dir_.File("a.dll")) << "the selected group stays selected";
    EXPECT_EQ(CountPane(), "14 icon(s)");
}

TEST_F(FrameFindTest, SearchAndSizeGiveTheCommandLinesCounts)
{
    OpenFrame();
    Scan();
    ASSERT_EQ(Rows(), CliCount(false, "", 0));
    const struct {
        bool distinct;
        const char* search;
        int sizeIndex;  // in the drop-down: any, 16, 24, 32, 48, 64, 128, 256
        int size;
    } cases[] = {
        {false, "E.DLL", 0, 0},  // the file name, any letter case
        {false, "- 3", 0, 0},
        {false, "", 4, 48},
        {false, "", 1, 16},
        {false, "", 7, 256},
        {true, "e.dll", 0, 0},
        {true, "", 4, 48},
        {true, "a.dll", 3, 32},
    };
    for (const auto& c : cases) {
        if ((MenuState(ID_VIEW_DISTINCT_ICONS) & MF_CHECKED) != 0 != c.distinct)
            SendCommand(ID_VIEW_DISTINCT_ICONS);
        Type(c.search);
        ChooseSize(c.sizeIndex);
        const int expected = CliCount(c.distinct, c.search, c.size);
        EXPECT_EQ(Rows(), expected) << c.distinct << " '" << c.search << "' " << c.size;
        EXPECT_EQ(CountPane(), std::to_string(expected) + " of 14 icon(s) shown") << c.search << " " << c.size;
    }

    // Ctrl+E reaches the box, Tab the size list and back; Esc empties the box, the next Esc
    // hands the focus to the icons.
    ChooseSize(0);
    ::SetFocus(View());
    SendCommand(ID_VIEW_SEARCH);
    HWND box = frame_->FindBar().SearchBox();
    EXPECT_EQ(::GetFocus(), box);
    ::PostMessageA(box, WM_KEYDOWN, VK_TAB, 0);
    Pump();
    EXPECT_EQ(::GetFocus(), frame_->FindBar().SizeBox());
    SendCommand(ID_VIEW_SEARCH);
    for (HWND expectedFocus : {box, View()}) {
        ::PostMessageA(box, WM_KEYDOWN, VK_ESCAPE, 0);
        Pump();
        EXPECT_EQ(::GetWindowTextLengthA(box), 0);
        EXPECT_EQ(::GetFocus(), expectedFocus);
    }
    EXPECT_EQ(Rows(), CliCount(true, "", 0));
}

TEST_F(FrameFindTest, TheChoiceIsThereAgainAfterARestart)
{
    OpenFrame();
    SendCommand(ID_VIEW_DISTINCT_ICONS);
    Type("a.dll");
    ChooseSize(3);  // 32
    CloseFrame();
    DWORD distinct = 0, size = 0;
    ASSERT_TRUE(GetDword("DistinctIcons", distinct));
    ASSERT_TRUE(GetDword("SizeFilter", size));
    EXPECT_EQ(distinct, 1u);
    EXPECT_EQ(size, 32u);

    OpenFrame();
    char text[100] = {};
    ::GetWindowTextA(frame_->FindBar().SearchBox(), text, sizeof(text));
    EXPECT_STREQ(text, "a.dll");
    EXPECT_EQ(::SendMessageA(frame_->FindBar().SizeBox(), CB_GETCURSEL, 0, 0), 3);
    EXPECT_TRUE(MenuState(ID_VIEW_DISTINCT_ICONS) & MF_CHECKED);
    EXPECT_TRUE(ToggleChecked());
    Scan();
    EXPECT_EQ(Rows(), CliCount(true, "a.dll", 32));
    EXPECT_EQ(Labels(), std::vector<std::string>{"a.dll - 1"});
}

}  // namespace
