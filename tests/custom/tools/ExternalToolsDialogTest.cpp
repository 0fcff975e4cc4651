// The External Tools dialog driven through its controls: enabling, New, Delete, Move,
// the title edit, OK and Cancel, and lists longer than the dialog holds.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "resources/resource.h"
#include "tests/support/TestLanguage.h"
#include "tests/custom/tools/ToolsFixture.h"

namespace toolstest {
namespace {

// Builds a list file of `count` sections titled T0, T1, … with CRLF line ends. Each section has
// command=notepad.exe and empty arguments and path, so Tools(2) holds exactly the sections [T0]
// and [T1].
std::string Tools(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "[T" + std::to_string(i) + "]\r\ncommand=notepad.exe\r\narguments=\r\npath=\r\n";
    return text;
}

std::string Text(HWND dialog, int id)
{
    // The buffer is zeroed, so a failed read returns "". Text longer than 1023 characters comes
    // back cut.
    char text[1024] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

std::string Row(HWND dialog, int row)
{
    char text[256] = {};
    // Column 0 is the tool's title in these tests. It is read through a 256-byte buffer.
    ListView_GetItemText(::GetDlgItem(dialog, IDC_TOOLS_LIST), row, 0, text, sizeof(text));
    return text;
}

int Rows(HWND dialog)
{
    return ListView_GetItemCount(::GetDlgItem(dialog, IDC_TOOLS_LIST));
}

int SelectedRow(HWND dialog)
{
    // Searching from -1 finds the first selected row, or gives -1 when no row is selected.
    return ListView_GetNextItem(::GetDlgItem(dialog, IDC_TOOLS_LIST), -1, LVNI_SELECTED);
}

// Sends the same WM_COMMAND a real click would, with the control's handle as lParam. The dialog's
// handler has therefore run by the time this returns.
void Click(HWND dialog, int id)
{
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void SelectRow(HWND dialog, int row)
{
    // Sets selection and focus together. The tests read the title edit right after this, so the
    // dialog must update its fields from the resulting list-view change.
    ListView_SetItemState(::GetDlgItem(dialog, IDC_TOOLS_LIST), row, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
}

// Which of New, Delete, Move Up, Move Down, browse and the title edit can be used.
std::string Enabled(HWND dialog)
{
    std::string states;
    // The order of this list fixes the meaning of each character. For example, "110111" means
    // every control is enabled except Move Up.
    for (int id : {IDC_TOOLS_NEW, IDC_TOOLS_DELETE, IDC_TOOLS_UP, IDC_TOOLS_DOWN, IDC_TOOLS_BROWSE, IDC_TOOLS_TITLE})
        states += ::IsWindowEnabled(::GetDlgItem(dialog, id)) ? '1' : '0';
    return states;
}

TEST_F(ToolsTest, DialogEditsAWorkingCopy)
{
    // The three tools sit in the config folder. The dialog runs modally inside SendCommand, and
    // the callback checks it while the frame reports busy.
    Write(Config() + "ExtTools.ini", Tools(3));
    OpenJoinedFrame();
    bool ran = false;
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        ran = true;
        EXPECT_TRUE(frame_->IsBusy());
        EXPECT_EQ(Rows(dialog), 3);
        EXPECT_EQ(SelectedRow(dialog), 0);
        EXPECT_EQ(Text(dialog, IDC_TOOLS_TITLE), "T0");
        EXPECT_EQ(Text(dialog, IDC_TOOLS_COMMAND), "notepad.exe");
        // With the first of three rows selected, only Move Up is off.
        EXPECT_EQ(Enabled(dialog), "110111");

        Click(dialog, IDC_TOOLS_NEW);
        EXPECT_EQ(Rows(dialog), 4);
        EXPECT_EQ(SelectedRow(dialog), 3);
        EXPECT_EQ(Text(dialog, IDC_TOOLS_TITLE), "<New Tool>");
        EXPECT_EQ(Text(dialog, IDC_TOOLS_COMMAND), "");
        // The new row is last, so it can move up but not down.
        EXPECT_EQ(Enabled(dialog), "111011");
        // The row follows the title edit at once.
        ::SetDlgItemTextA(dialog, IDC_TOOLS_TITLE, "Mine");
        EXPECT_EQ(Row(dialog, 3), "Mine");
        ::SetDlgItemTextA(dialog, IDC_TOOLS_COMMAND, "cmd.exe");

        // The command typed into the new row moves with its title. This shows the edits are
        // already held in the row's record when it moves.
        Click(dialog, IDC_TOOLS_UP);
        EXPECT_EQ(SelectedRow(dialog), 2);
        EXPECT_EQ(Row(dialog, 2), "Mine");
        EXPECT_EQ(Text(dialog, IDC_TOOLS_COMMAND), "cmd.exe");

        SelectRow(dialog, 0);
        EXPECT_EQ(Text(dialog, IDC_TOOLS_TITLE), "T0");
        // Deleting row 0 leaves the selection on the row that slides into place, T1.
        Click(dialog, IDC_TOOLS_DELETE);
        EXPECT_EQ(Rows(dialog), 3);
        EXPECT_EQ(SelectedRow(dialog), 0);
        EXPECT_EQ(Text(dialog, IDC_TOOLS_TITLE), "T1");
        Click(dialog, IDOK);
    });
    SendCommand(ID_TOOLS_MANAGE);
    ASSERT_TRUE(ran);
    EXPECT_FALSE(frame_->IsBusy());
    // The list saved at OK is T1, Mine, T2. Mine came in at row 3, moved up to row 2, then moved
    // to 1 when T0 went.
    ASSERT_EQ(manager_->Count(), 3u);
    EXPECT_EQ(manager_->At(1).title, "Mine");
    EXPECT_EQ(manager_->At(1).command, "cmd.exe");
    EXPECT_GE(manager_->At(1).imageIndex, 1);
    // The dialog's list view shared the tools' pictures; they outlive it.
    EXPECT_GE(ImageList_GetImageCount(manager_->Images()), 2);
    // Five menu items: the manager item, a separator and the three tools. The bar holds four
    // buttons: the drop-down plus one per tool.
    EXPECT_EQ(::GetMenuItemCount(link_->Submenu()), 5);
    EXPECT_EQ(::SendMessageA(frame_->ToolsToolbar(), TB_BUTTONCOUNT, 0, 0), 4);
    // The file is checked only after EndManager, so the write is expected there rather than at OK.
    EndManager();
    EXPECT_NE(Read(Config() + "ExtTools.ini").find("[Mine]\r\ncommand=cmd.exe\r\n"), std::string::npos);
}

// The two tools come only from the defaults folder. A cancelled delete and an OK that only changed
// the selection must both count as no change, so nothing is written to the config folder.
TEST_F(ToolsTest, CancelAndUnchangedOkLeaveTheList)
{
    Write(Defaults() + "ExtTools.ini", Tools(2));
    OpenJoinedFrame();
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        Click(dialog, IDC_TOOLS_DELETE);
        Click(dialog, IDCANCEL);
    });
    SendCommand(ID_TOOLS_MANAGE);
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        SelectRow(dialog, 1);
        Click(dialog, IDOK);
    });
    SendCommand(ID_TOOLS_MANAGE);
    EXPECT_EQ(manager_->Count(), 2u);
    EndManager();
    // No config copy exists, so neither dialog caused a save.
    EXPECT_FALSE(Exists(Config() + "ExtTools.ini"));
}

TEST_F(ToolsTest, DialogOpensInTheUsersLanguage)
{
    // Maps the English caption, the title label and the new-row title to German while `language`
    // lives. The dialog must take all three texts through it.
    twtest::CTestLanguage language(
        {{"External Tools", "Externe Programme"}, {"&Title:", "&Titel:"}, {"<New Tool>", "<Neues Programm>"}});
    OpenJoinedFrame();
    std::string caption, title, newRow;
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        char text[256] = {};
        ::GetWindowTextA(dialog, text, sizeof(text));
        caption = text;
        ::GetWindowTextA(::GetWindow(::GetDlgItem(dialog, IDC_TOOLS_TITLE), GW_HWNDPREV), text, sizeof(text));
        title = text;
        Click(dialog, IDC_TOOLS_NEW);
        newRow = Row(dialog, Rows(dialog) - 1);
        Click(dialog, IDCANCEL);
    });
    SendCommand(ID_TOOLS_MANAGE);
    EXPECT_EQ(caption, "Externe Programme");
    EXPECT_EQ(title, "&Titel:");
    EXPECT_EQ(newRow, "<Neues Programm>");
}

// Emptying the list and pressing OK writes an empty config file. The next manager then loads zero
// tools instead of falling back to the two defaults.
TEST_F(ToolsTest, DeletingEveryToolIsKept)
{
    Write(Defaults() + "ExtTools.ini", Tools(2));
    OpenJoinedFrame();
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        Click(dialog, IDC_TOOLS_DELETE);
        Click(dialog, IDC_TOOLS_DELETE);
        EXPECT_EQ(Rows(dialog), 0);
        // With no rows, only New stays enabled and the title edit is cleared.
        EXPECT_EQ(Enabled(dialog), "100000");
        EXPECT_EQ(Text(dialog, IDC_TOOLS_TITLE), "");
        Click(dialog, IDOK);
    });
    SendCommand(ID_TOOLS_MANAGE);
    EndManager();
    EXPECT_EQ(Read(Config() + "ExtTools.ini"), "");
    EXPECT_EQ(Manager().Count(), 0u);
}

TEST_F(ToolsTest, ToolsBeyondFiftySurviveTheDialog)
{
    // The list holds 55 tools but the dialog shows 50. An edit to the last shown row is kept, and
    // tools 50–54 must still follow it after saving.
    Write(Config() + "ExtTools.ini", Tools(55));
    OpenJoinedFrame();
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        EXPECT_EQ(Rows(dialog), 50);
        EXPECT_EQ(Text(dialog, IDC_TOOLS_NOTE), "The first 50 of 55 tools are shown here; the others stay after them.");
        SelectRow(dialog, 49);
        // At 50 rows New is off, and the last shown row cannot move down.
        EXPECT_EQ(Enabled(dialog), "011011");
        ::SetDlgItemTextA(dialog, IDC_TOOLS_ARGUMENTS, "/changed");
        Click(dialog, IDOK);
    });
    SendCommand(ID_TOOLS_MANAGE);
    EndManager();
    tw::CExternalToolsManager& again = Manager();
    ASSERT_EQ(again.Count(), 55u);
    EXPECT_EQ(again.At(49).arguments, "/changed");
    EXPECT_EQ(again.At(54).title, "T54");
}

// A list it could not read whole, or no folder to write to: the dialog says so, and the
// list file is left as it was.
TEST_F(ToolsTest, AListThatCannotBeKeptIsSaidAndNotWrittenOver)
{
    // A header plus kMaxListBytes spaces makes a file longer than the limit, so loading passes
    // over it and marks it unread.
    const std::string huge = "[Huge]\r\ncommand=notepad.exe\r\n" + std::string(tw::tools::kMaxListBytes, ' ');
    Write(Config() + "ExtTools.ini", huge);
    Write(Defaults() + "ExtTools.ini", Tools(2));
    // "blocked" and "nouser" are created as files, so paths under them cannot be folders and
    // nothing can be written there.
    const std::string blocked = root_ + "blocked\\";
    Write(root_ + "blocked", "");
    Write(root_ + "nouser", "");
    const struct {
        tw::ToolFolders folders;
        const char* note;
    } rows[] = {
        {Folders(), "could not be read whole, so it is not written over"},
        {tw::ToolFolders::Make(blocked, "", root_ + "nouser\\", false), "Neither "},
    };
    for (const auto& row : rows) {
        // A fresh manager for each row, so each case loads from its own folders.
        manager_ = std::make_unique<tw::CExternalToolsManager>(row.folders);
        OpenJoinedFrame();
        std::string note;
        frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
            note = Text(dialog, IDC_TOOLS_NOTE);
            Click(dialog, IDC_TOOLS_NEW);
            Click(dialog, IDOK);
        });
        SendCommand(ID_TOOLS_MANAGE);
        EXPECT_NE(note.find(row.note), std::string::npos) << note;
        // New and OK changed the list, yet SaveIfModified reports no save in both cases.
        EXPECT_FALSE(manager_->SaveIfModified());
        EndManager();
        CloseFrame();
    }
    // EXPECT_TRUE on == keeps gtest from printing the huge string if this fails.
    EXPECT_TRUE(Read(Config() + "ExtTools.ini") == huge);
}

// The dialog repairs titles at OK. Bracket and "=" become "(", ")" and "-", so "[a]=b" is stored
// as "(a)-b", and a blank title becomes "<New Tool>".
TEST_F(ToolsTest, TitlesTheListCannotHoldAreRepairedOnOk)
{
    Write(Config() + "ExtTools.ini", Tools(2));
    OpenJoinedFrame();
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        // An empty note means the list was read whole and can be written back.
        EXPECT_EQ(Text(dialog, IDC_TOOLS_NOTE), "");
        ::SetDlgItemTextA(dialog, IDC_TOOLS_TITLE, "[a]=b");
        // Changing the selection after typing "[a]=b" leaves the repair to OK, which this test
        // then checks.
        SelectRow(dialog, 1);
        ::SetDlgItemTextA(dialog, IDC_TOOLS_TITLE, "  ");
        Click(dialog, IDOK);
    });
    SendCommand(ID_TOOLS_MANAGE);
    ASSERT_EQ(manager_->Count(), 2u);
    EXPECT_EQ(manager_->At(0).title, "(a)-b");
    EXPECT_EQ(manager_->At(1).title, "<New Tool>");
    EndManager();
    tw::CExternalToolsManager& again = Manager();
    ASSERT_EQ(again.Count(), 2u);
    EXPECT_EQ(again.At(0).title, "(a)-b");
    EXPECT_EQ(again.At(1).title, "<New Tool>");
}

}  // namespace
}  // namespace toolstest
