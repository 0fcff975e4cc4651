// The folder scan in its dialog: the states Ready, Scanning, Finished and Stopped, walk
// order, the colour mask, Cancel and the close box, and a quit request during a scan.
#include "tests/extraction_folder/FolderDialogHost.h"

#include <fstream>

#include <map>

#include "framework/core/Translation.h"
#include "resources/resource.h"
#include "tests/support/DeepFolder_win.h"
#include "tests/support/IconFixtures.h"
#include "tests/support/TestLanguage.h"
#include "tests/support/WinProcess.h"

namespace foldertest {
namespace {

// One row of the states table as the dialog shows it.
struct SStateRow {
    bool running;
    const char* caption;
    bool start;
    bool newExtract;
    bool folderAndBrowse;
    std::string status;
};

class FolderScanTest : public FolderDialogTest {
protected:
    void ExpectRow(const SStateRow& row, const char* name)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(dialog_->IsRunning(), row.running);
        EXPECT_EQ(Text(IDC_FOLDER_START), row.caption);
        EXPECT_EQ(Enabled(IDC_FOLDER_START), row.start);
        EXPECT_EQ(Enabled(IDC_NEW_EXTRACT), row.newExtract);
        EXPECT_EQ(Enabled(IDC_FOLDER_COMBO), row.folderAndBrowse);
        EXPECT_EQ(Enabled(IDC_FOLDER_BROWSE), row.folderAndBrowse);
        EXPECT_EQ(dialog_->StatusText(), row.status);
    }
    static std::string Found(std::size_t n) { return "[" + std::to_string(n) + " icon(s) found]"; }
    static std::string Aborted(std::size_t n) { return Found(n) + " - extract aborted"; }

    SFixtureTree tree_;
};

TEST_F(FolderScanTest, StatesFollowStartStopAndNewExtract)
{
    ExpectRow({false, "&Start Extract", false, false, true, ""}, "ready, empty field");
    TypeFolder("  \t ");
    EXPECT_FALSE(Enabled(IDC_FOLDER_START));
    Click(IDC_FOLDER_START);  // sent all the same: nothing starts
    ExpectRow({false, "&Start Extract", false, false, true, ""}, "blank field");
    EXPECT_TRUE(HistoryList().empty());
    TypeFolder("  \"" + tree_.root + "\" ");
    EXPECT_TRUE(Enabled(IDC_FOLDER_START));

    // Inside the scan's pump: the Scanning row, then Stop.
    SStateRow scanning = {true, "&Stop", true, false, false, ""};
    std::size_t itemsAtStop = 0;
    PostCall([&] {
        scanning.status = dialog_->StatusText();  // the file being read, or empty before the first file
        ExpectRow(scanning, "scanning");
        itemsAtStop = view_.Items().size();
        Click(IDC_FOLDER_START);
    });
    Click(IDC_FOLDER_START);
    ExpectRow({false, "&Start Extract", true, false, true, Aborted(itemsAtStop)}, "stopped");
    EXPECT_EQ(view_.Items().size(), itemsAtStop);
    EXPECT_EQ(Text(IDC_FOLDER_COMBO), tree_.root);  // quotes and blanks gone
    EXPECT_EQ(host_.PaneText(tw::CIconView::kPathPane), tree_.root);

    // Start again at once: the view starts from empty and the whole tree is read, in the
    // walk's order, hidden entries left out.
    Click(IDC_FOLDER_START);
    ExpectRow({false, "&Start Extract", false, true, false, Found(5)}, "finished");
    std::vector<std::string> expected;
    for (const std::string& file : tree_.walkOrder) {
        expected.push_back(file);
        if (file.find("a.dll") != std::string::npos)
            expected.push_back(file);  // two groups
    }
    EXPECT_EQ(ItemFiles(), expected);
    EXPECT_EQ(host_.PaneText(tw::CIconView::kCountPane), "5 icon(s)");

    Click(IDC_NEW_EXTRACT);
    ExpectRow({false, "&Start Extract", true, false, true, ""}, "ready again");
    EXPECT_EQ(view_.Items().size(), 5u);  // New Extract leaves the view alone
}

// The group labels "tarnwick-cli.exe scan folder" prints, in its order (lines "  <index>  <label>  <n> images ...").
std::vector<std::string> CliScanLabels(const std::string& folder, const std::string& outputFile)
{
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE out = ::CreateFileA(outputFile.c_str(), GENERIC_WRITE, 0, &inherit, CREATE_ALWAYS, 0, nullptr);
    const std::string program = twtest::BinDir() + "tarnwick-cli.exe";
    std::string command = "\"" + program + "\" scan \"" + folder + "\"";
    STARTUPINFOA startup = {sizeof(startup)};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    PROCESS_INFORMATION process = {};
    EXPECT_TRUE(::CreateProcessA(program.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                 &process));
    ::WaitForSingleObject(process.hProcess, 60000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(out);
    std::vector<std::string> labels;
    std::ifstream text(outputFile);
    for (std::string line; std::getline(text, line);) {
        if (line.size() < 3 || line[0] != ' ' || line[1] != ' ' || !isdigit(static_cast<unsigned char>(line[2])))
            continue;
        const std::size_t start = line.find("  ", 2) + 2;
        labels.push_back(line.substr(start, line.find("  ", start) - start));
    }
    return labels;
}

TEST_F(FolderScanTest, ListsTheGroupsOfTheCommandLineScanInItsOrder)
{
    TypeFolder(tree_.root);
    Click(IDC_FOLDER_START);
    std::vector<std::string> labels;
    for (int i = 0; i < view_.ItemCount(); ++i) {
        char text[260] = {};
        LVITEMA item = {};
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        ::SendMessageA(view_.Hwnd(), LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
        labels.push_back(text);
    }
    twtest::CTempDir outside;
    EXPECT_EQ(labels, CliScanLabels(tree_.dir.Path(), outside.File("scan.txt")));  // no final backslash before a quote
    EXPECT_EQ(labels.size(), 5u);
}

// Finds a dialog window owned by owner (the folder browser).
BOOL CALLBACK FindOwned(HWND hwnd, LPARAM data)
{
    auto* query = reinterpret_cast<std::pair<HWND, HWND>*>(data);
    char type[16] = {};
    ::GetClassNameA(hwnd, type, sizeof(type));
    if (::GetWindow(hwnd, GW_OWNER) != query->first || std::string(type) != "#32770" || !::IsWindowVisible(hwnd))
        return TRUE;
    query->second = hwnd;
    return FALSE;
}

HWND g_browseOwner = nullptr;
bool g_browserFound = false;

// Confirms the folder browser as soon as it shows, at the folder it opened with.
void CALLBACK ConfirmBrowser(HWND, UINT, UINT_PTR id, DWORD)
{
    std::pair<HWND, HWND> query(g_browseOwner, nullptr);
    ::EnumThreadWindows(::GetCurrentThreadId(), FindOwned, reinterpret_cast<LPARAM>(&query));
    if (!query.second)
        return;
    ::KillTimer(nullptr, id);
    g_browserFound = true;
    ::PostMessageA(query.second, WM_COMMAND, IDOK, 0);
}

TEST_F(FolderScanTest, BrowsingFromAnEmptyFieldStartsAtDriveCAndTakesTheChoice)
{
    g_browseOwner = Dialog();
    g_browserFound = false;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, ConfirmBrowser);
    Click(IDC_FOLDER_BROWSE);
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(g_browserFound);
    EXPECT_STRCASEEQ(Text(IDC_FOLDER_COMBO).c_str(), "C:\\");
    EXPECT_TRUE(Enabled(IDC_FOLDER_START));
}

TEST_F(FolderScanTest, EntriesThatCannotBeReadAreCountedInTheFinalStatus)
{
    const twtest::Bytes icon = twtest::MakeIcoFile({twtest::MakeBitmapImage(16, 16, 4)});
    const twtest::CDeepFolder deep(tree_.root, "far.ico", icon);
    // A name the code page cannot hold (Cyrillic in Windows-1252).
    std::wstring foreign(tree_.root.begin(), tree_.root.end());
    foreign += L"\x0416.ico";
    HANDLE file = ::CreateFileW(foreign.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, icon.data(), static_cast<DWORD>(icon.size()), &written, nullptr);
    ::CloseHandle(file);
    TypeFolder(tree_.root);
    Click(IDC_FOLDER_START);
    ::DeleteFileW(foreign.c_str());
    EXPECT_EQ(dialog_->StatusText(), Found(view_.Items().size()) + " - 2 entries could not be read (see the log)");
}

TEST_F(FolderScanTest, MissingFolderFinishesAtOnceWithNothing)
{
    TypeFolder(tree_.root + "absent");
    Click(IDC_FOLDER_START);
    ExpectRow({false, "&Start Extract", false, true, false, Found(0)}, "finished");
    EXPECT_EQ(host_.PaneText(tw::CIconView::kPathPane), tree_.root + "absent\\");
}

TEST_F(FolderScanTest, TextsAreShownInTheUsersLanguageWithTheNumbersFilledAfterwards)
{
    twtest::CTestLanguage language({
        {"Extract icon from folder", "Symbole aus Ordner"},
        {"&Start Extract", "&Los"},
        {"&Stop", "&Halt"},
        {"Mono", "Einfarbig"},
        {"[%1% icon(s) found]", "[%1% Symbol(e) gefunden]"},
        {"extract aborted", "abgebrochen"},
    });
    OpenDialog();
    char caption[100] = {};
    ::GetWindowTextA(Dialog(), caption, sizeof(caption));
    EXPECT_STREQ(caption, "Symbole aus Ordner");
    EXPECT_EQ(Text(IDC_CLASS_MONO), "Einfarbig");
    EXPECT_EQ(Text(IDC_FOLDER_START), "&Los");
    TypeFolder(tree_.root);
    std::string during;
    PostCall([&] {
        during = Text(IDC_FOLDER_START);
        Click(IDC_FOLDER_START);
    });
    Click(IDC_FOLDER_START);
    EXPECT_EQ(during, "&Halt");
    EXPECT_EQ(dialog_->StatusText(), "[" + std::to_string(view_.Items().size()) + " Symbol(e) gefunden] - abgebrochen");
}

TEST_F(FolderScanTest, ColourFilterBoxesAndTheMaskTakenBeforeEveryFile)
{
    const int boxes[] = {IDC_CLASS_WINXP, IDC_CLASS_16M, IDC_CLASS_256, IDC_CLASS_16, IDC_CLASS_4, IDC_CLASS_MONO};
    auto expectBoxes = [&](bool enabled, bool checked, const char* name) {
        for (int id : boxes) {
            EXPECT_EQ(Enabled(id), enabled) << name << " " << id;
            EXPECT_EQ(Checked(id), checked) << name << " " << id;
        }
    };
    expectBoxes(false, true, "filter off");
    ::CheckDlgButton(Dialog(), IDC_COLOUR_FILTER, BST_CHECKED);
    Click(IDC_COLOUR_FILTER);
    expectBoxes(true, true, "filter on");
    ::CheckDlgButton(Dialog(), IDC_CLASS_MONO, BST_UNCHECKED);
    ::CheckDlgButton(Dialog(), IDC_COLOUR_FILTER, BST_UNCHECKED);
    Click(IDC_COLOUR_FILTER);
    expectBoxes(false, true, "filter off again");

    // Only "Mono" ticked: a.dll's second group alone.
    ::CheckDlgButton(Dialog(), IDC_COLOUR_FILTER, BST_CHECKED);
    Click(IDC_COLOUR_FILTER);
    for (int id : boxes)
        ::CheckDlgButton(Dialog(), id, id == IDC_CLASS_MONO ? BST_CHECKED : BST_UNCHECKED);
    TypeFolder(tree_.root);
    Click(IDC_FOLDER_START);
    ASSERT_EQ(view_.Items().size(), 1u);
    EXPECT_EQ(view_.Items()[0].groupIndex, 1);
    EXPECT_EQ(dialog_->Mask(), ~0x7Bu | tw::kClassMono);

    // Every box unticked during the scan: from the next file on nothing more is listed.
    for (int id : boxes)
        ::CheckDlgButton(Dialog(), id, BST_CHECKED);
    std::size_t itemsAtChange = 0;
    PostCall([&] {
        itemsAtChange = view_.Items().size();
        for (int id : boxes)
            ::CheckDlgButton(Dialog(), id, BST_UNCHECKED);
    });
    Click(IDC_NEW_EXTRACT);
    Click(IDC_FOLDER_START);
    EXPECT_EQ(view_.Items().size(), itemsAtChange);
    EXPECT_EQ(dialog_->Mask(), ~0x7Bu);  // the bits without a box stay set
    EXPECT_EQ(dialog_->StatusText(), Found(itemsAtChange));
}

TEST_F(FolderScanTest, FirstCancelStopsTheScanTheSecondClosesTheDialog)
{
    // The close box makes the dialog manager post Cancel: while scanning it only stops.
    TypeFolder(tree_.root);
    PostCall([&] { ::SendMessageA(Dialog(), WM_CLOSE, 0, 0); });
    Click(IDC_FOLDER_START);
    EXPECT_TRUE(::IsWindow(Dialog()));
    EXPECT_FALSE(dialog_->IsRunning());
    EXPECT_NE(dialog_->StatusText().find(" - extract aborted"), std::string::npos);

    HWND dialog = Dialog();
    bool openAfterFirst = false;
    PostCall([&] {
        Click(IDCANCEL);
        openAfterFirst = ::IsWindow(dialog) && !dialog_->IsRunning();
        Click(IDCANCEL);
    });
    Click(IDC_FOLDER_START);
    EXPECT_TRUE(openAfterFirst);
    EXPECT_FALSE(::IsWindow(dialog));
}

TEST_F(FolderScanTest, QuitTakenDuringTheScanStopsItAndIsPostedAgain)
{
    TypeFolder(tree_.root);
    ::PostQuitMessage(7);
    Click(IDC_FOLDER_START);
    EXPECT_FALSE(dialog_->IsRunning());
    EXPECT_NE(dialog_->StatusText().find(" - extract aborted"), std::string::npos);
    MSG msg = {};
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

// A key as the keyboard delivers it: queued to the focused control.
void PostKey(UINT key)
{
    HWND target = ::GetFocus();
    ::PostMessageA(target, WM_KEYDOWN, key, 1);
    ::PostMessageA(target, WM_KEYUP, key, 0xC0000001);
}

// The waiting messages with the dialog's keyboard handling, as the scan's own pump does.
void PumpDialog(HWND dialog)
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (::IsWindow(dialog) && ::IsDialogMessageA(dialog, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

void PressKey(HWND dialog, UINT key)
{
    PostKey(key);
    PumpDialog(dialog);
}

TEST_F(FolderScanTest, KeyboardAloneStartsStopsAndClosesTheDialog)
{
    HWND dialog = Dialog();
    ::SetActiveWindow(dialog);
    TypeFolder(tree_.root);
    ::SetFocus(::GetDlgItem(dialog, IDC_FOLDER_COMBO));

    // Enter starts; inside the walk the focus is on Stop, and Esc stops.
    HWND focusWhileScanning = nullptr;
    PostKey(VK_RETURN);
    PostCall([&] {
        focusWhileScanning = ::GetFocus();
        PostKey(VK_ESCAPE);
    });
    PumpDialog(dialog);
    EXPECT_EQ(focusWhileScanning, ::GetDlgItem(dialog, IDC_FOLDER_START));
    EXPECT_FALSE(dialog_->IsRunning());
    EXPECT_NE(dialog_->StatusText().find(" - extract aborted"), std::string::npos);
    ASSERT_TRUE(::IsWindow(dialog));

    // Enter again runs the walk to its end: New Extract has the focus, Esc closes.
    PressKey(dialog, VK_RETURN);
    EXPECT_EQ(dialog_->StatusText(), Found(5));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, IDC_NEW_EXTRACT));
    PressKey(dialog, VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(dialog));
}

}  // namespace
}  // namespace foldertest
