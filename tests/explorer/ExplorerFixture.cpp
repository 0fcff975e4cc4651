/*
 * Helpers for explorer tree tests that run on a real frame. COM is initialized around the frame
 * fixture's setup and teardown. The tree is reached through the frame's extraction object, and
 * children are walked with TVGN_CHILD and then TVGN_NEXT. A child's name is the last part of its
 * path. Select and Key drive the tree through window messages, and SetStartPath writes the start
 * folder into the settings key. ReadNextMessage reads the text of the next message box and clicks
 * a chosen button in it.
 */
#include "ExplorerFixture.h"

#include "shell/frame/FrameExtraction.h"

namespace explorertest {

using namespace twtest;

void ExplorerTest::SetUp()
{
    ::CoInitialize(nullptr);
    // COM is started before the frame and ended only after the frame's teardown.
    frametest::FrameTest::SetUp();
}

void ExplorerTest::TearDown()
{
    frametest::FrameTest::TearDown();
    ::CoUninitialize();
}

tw::CExplorerTree& ExplorerTest::Tree()
{
    return frame_->Extraction()->Tree();
}

std::string ExplorerTest::PathOf(HTREEITEM item)
{
    TStdStr path;
    Tree().ItemPathOf(item, path);
    return path;
}

std::vector<HTREEITEM> ExplorerTest::Children(HTREEITEM item)
{
    std::vector<HTREEITEM> children;
    for (HTREEITEM child = Tree().NextItemOf(item, TVGN_CHILD); child; child = Tree().NextItemOf(child, TVGN_NEXT))
        children.push_back(child);
    return children;
}

std::vector<std::string> ExplorerTest::ChildNames(HTREEITEM item)
{
    std::vector<std::string> names;
    for (HTREEITEM child : Children(item)) {
        const std::string path = PathOf(child);
        // The name after the last backslash. A path with no backslash is kept whole, because npos
        // + 1 is 0.
        names.push_back(path.substr(path.find_last_of('\\') + 1));
    }
    return names;
}

HTREEITEM ExplorerTest::ChildNamed(HTREEITEM item, const std::string& name)
{
    const std::vector<HTREEITEM> children = Children(item);
    const std::vector<std::string> names = ChildNames(item);
    // Children and ChildNames list items in the same order, so index i pairs them. Names are
    // matched without regard to case, and nullptr is returned when none matches.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (::lstrcmpiA(names[i].c_str(), name.c_str()) == 0)
            return children[i];
    }
    return nullptr;
}

void ExplorerTest::Select(HTREEITEM item)
{
    ::SendMessageA(Tree().Hwnd(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    // Pumping lets the frame handle the change of selection.
    Pump();
}

void ExplorerTest::Key(UINT key)
{
    ::SendMessageA(Tree().Hwnd(), WM_KEYDOWN, key, 0);
    ::SendMessageA(Tree().Hwnd(), WM_KEYUP, key, 0xC0000000);
}

void ExplorerTest::SetStartPath(const std::string& path)
{
    ::RegSetKeyValueA(HKEY_CURRENT_USER, frametest::kSettingsKey, "StartPath", REG_SZ, path.c_str(),
                      static_cast<DWORD>(path.size() + 1));
}

Bytes ExplorerTest::Module()
{
    CPeBuilder pe;
    // Icon images 1 and 2, and an icon group 5 that lists both.
    pe.AddIcon(1, MakeBitmapImage(32, 32, 4, 1)).AddIcon(2, MakeBitmapImage(32, 32, 8, 2)).AddGroup(5, {1, 2});
    return pe.Build();
}

void ReadNextMessage(HWND owner, std::string& text, int button, HWND passOver)
{
    frametest::WhenDialogOpens(owner, [owner, &text, button, passOver](HWND box) {
        // The dialog that was just confirmed may still be on screen for a moment.
        if (box == passOver) {
            // Re-arms the wait for the next dialog instead of reading the box that was just
            // confirmed.
            ReadNextMessage(owner, text, button, passOver);
            return;
        }
        char buffer[2048] = {};
        ::GetDlgItemTextA(box, 0xFFFF, buffer, sizeof(buffer));
        text = buffer;
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(box, button)));
    });
}

}  // namespace explorertest
