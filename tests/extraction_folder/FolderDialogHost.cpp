/*
 * Sets up the folder dialog tests. Each test gets a clean registry branch under kProduct, an icon
 * view 600 by 400 inside the test host, and a modeless extract-folder dialog attached to that view
 * and the host's status bar. PostCall puts a function on the heap and posts its address to a
 * hidden message-only window. That window's procedure takes the function back, runs it and frees
 * it whenever a message pump on this thread dispatches the message, so a test can act from inside
 * a running scan. SFixtureTree writes a small tree of icon sources, hides one file and one folder,
 * and records the order in which a folder walk reports the files that have icon groups.
 */
#include "tests/extraction_folder/FolderDialogHost.h"

#include <filesystem>

#include "extraction/FolderWalk.h"
#include "icon_engine/IconFileTable.h"
#include "icon_engine/win/ResourceModule_win.h"
#include "resources/resource.h"

namespace foldertest {

using namespace twtest;

namespace {

// The only message CallWindowProc acts on; its lParam carries a heap-allocated std::function.
constexpr UINT kRunCall = WM_APP + 0x51;

// The unique_ptr takes ownership of the posted function, so it is deleted after it runs, even if
// it throws; every other message goes to the default procedure.
LRESULT CALLBACK CallWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != kRunCall)
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(lParam));
    (*call)();
    return 0;
}

// The static initialiser runs once, so the class is registered and the window made on first use
// only; later calls return the same handle.
HWND CallWindow()
{
    static HWND window = [] {
        WNDCLASSA type = {};
        type.lpfnWndProc = CallWindowProc;
        type.hInstance = ::GetModuleHandleA(nullptr);
        type.lpszClassName = "TwFolderTestCalls";
        ::RegisterClassA(&type);
        // HWND_MESSAGE makes a message-only window: it is never shown, and its posted messages are
        // handled by the thread that created it.
        return ::CreateWindowA(type.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, type.hInstance,
                               nullptr);
    }();
    return window;
}

// The hidden flag is ORed into the existing attributes, so the file or folder keeps the rest of
// them.
void MakeHidden(const std::string& path)
{
    ::SetFileAttributesA(path.c_str(), ::GetFileAttributesA(path.c_str()) | FILE_ATTRIBUTE_HIDDEN);
}

}  // namespace

// The function is moved to the heap and only its address travels in the message; it runs whenever
// a pump on the window's thread dispatches the message, and CallWindowProc frees it then.
void PostCall(std::function<void()> call)
{
    ::PostMessageA(CallWindow(), kRunCall, 0, reinterpret_cast<LPARAM>(new std::function<void()>(std::move(call))));
}

// The resource loader is set first, so the windows created below can load their resources. The
// registry branch is wiped, so no history from an earlier test survives. The view is made, sized
// and cleared before the dialog that fills it is opened.
void FolderDialogTest::SetUp()
{
    tw::SetDefaultResourceLoader(&tw::Win32ResourceLoader());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kProduct);
    view_.Connect(&host_.StatusBar(), nullptr);
    ASSERT_TRUE(view_.Create(host_.Hwnd()));
    host_.ReflectFor(view_.Hwnd());
    ::MoveWindow(view_.Hwnd(), 0, 0, 600, 400, TRUE);
    view_.Clear();
    OpenDialog();
}

// The dialog is destroyed while the loader it was made with is still set; the registry branch is
// removed afterwards, so the next test starts with no history.
void FolderDialogTest::TearDown()
{
    dialog_.reset();
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kProduct);
    tw::SetDefaultResourceLoader(nullptr);
    twtest::PumpMessages();
}

// The reset destroys any earlier dialog and its window before a new one is built on the same view.
void FolderDialogTest::OpenDialog()
{
    dialog_.reset();
    dialog_ = std::make_unique<tw::CExtractFolderDlg>(view_, &host_.StatusBar(), nullptr, kProduct);
    // ASSERT_TRUE here returns only from OpenDialog; gtest still records the failure against the
    // running test.
    ASSERT_TRUE(dialog_->CreateModeless(host_.Hwnd()));
    ::ShowWindow(Dialog(), SW_SHOW);
}

// SendMessageA is synchronous, so the dialog's handler for the click, including any scan it
// starts, has finished when Click returns.
void FolderDialogTest::Click(int id)
{
    ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(Dialog(), id)));
}

void FolderDialogTest::TypeFolder(const std::string& text)
{
    // SetWindowTextA raises no edit notification of its own, so CBN_EDITCHANGE is sent by hand to
    // let the dialog react to the new text.
    HWND combo = ::GetDlgItem(Dialog(), IDC_FOLDER_COMBO);
    ::SetWindowTextA(combo, text.c_str());
    ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_FOLDER_COMBO, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(combo));
}

// At most 511 characters come back; longer text is cut off, and a missing control leaves the
// zeroed buffer, so the result is empty.
std::string FolderDialogTest::Text(int id) const
{
    char text[512] = {};
    ::GetDlgItemTextA(Dialog(), id, text, sizeof(text));
    return text;
}

std::vector<std::string> FolderDialogTest::HistoryList() const
{
    HWND combo = ::GetDlgItem(Dialog(), IDC_FOLDER_COMBO);
    std::vector<std::string> entries;
    // The count is asked for on each pass, and entries come back in the combo box's own order,
    // index 0 first.
    for (int i = 0; i < ::SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
        char text[512] = {};
        ::SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

// Each item's file index is turned into a path through the shared file table, so the result
// follows the view's item order.
std::vector<std::string> FolderDialogTest::ItemFiles() const
{
    std::vector<std::string> files;
    for (const tw::IconItemRef& item : view_.Items())
        files.push_back(tw::CIconFileTable::Instance().Get(item.fileIndex));
    return files;
}

SFixtureTree::SFixtureTree()
{
    namespace fs = std::filesystem;
    // The root ends in a backslash, so relative names are appended to it directly.
    root = dir.Path() + "\\";
    for (const char* folder : {"one", "two", "two\\deep", "cellar"})
        fs::create_directories(root + folder);
    CPeBuilder a;
    // Two images and two groups of one image each, so a.dll yields 2 icons; c.dll below has a
    // single group, numbered 7.
    a.AddIcon(1, MakeBitmapImage(32, 32, 8)).AddIcon(2, MakeBitmapImage(32, 32, 1)).AddGroup(1, {1}).AddGroup(2, {2});
    WriteBytesToFile(root + "a.dll", a.Build());
    WriteBytesToFile(root + "one\\b.ico", MakeIcoFile({MakeBitmapImage(16, 16, 4)}));
    CPeBuilder c;
    c.AddIcon(1, MakeBitmapImage(16, 16, 32)).AddGroup(7, {1});
    WriteBytesToFile(root + "two\\c.dll", c.Build());
    WriteBytesToFile(root + "two\\deep\\d.ico", MakeIcoFile({MakeBitmapImage(32, 32, 24)}));
    WriteBytesToFile(root + "hidden.ico", MakeIcoFile({MakeBitmapImage(16, 16, 4)}));
    WriteBytesToFile(root + "cellar\\e.ico", MakeIcoFile({MakeBitmapImage(16, 16, 4)}));
    // A file the walk reaches that holds no icon groups.
    WriteBytesToFile(root + "notes.txt", Bytes{'h', 'i'});
    // The attributes are set after the files are written, so hidden.ico and the folder holding
    // e.ico exist on disk but are marked hidden.
    MakeHidden(root + "hidden.ico");
    MakeHidden(root + "cellar");

    // The order the walk meets the files in (tested on its own); the text file has no group.
    const auto lister = tw::CreatePlatformFolderLister();
    tw::CFolderWalk walk(*lister);
    // Every path the walk reports except notes.txt is kept, in the order it is reported.
    walk.Run(root, [this](const std::string& path) {
        if (path.find("notes.txt") == std::string::npos)
            walkOrder.push_back(path);
    });
}

}  // namespace foldertest
