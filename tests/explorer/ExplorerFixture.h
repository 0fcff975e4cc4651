// The real main frame with fixture files on disk, and ways to read its explorer tree back:
// items by file-system path, children by file name.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "extraction/ExplorerTree_win.h"
#include "tests/shell/frame/FrameFixture.h"
#include "tests/support/IconFixtures.h"

namespace explorertest {

class ExplorerTest : public frametest::FrameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    tw::CExplorerTree& Tree();
    HWND View() { return frame_->IconViewPane().Window(); }
    int ViewItems() { return static_cast<int>(::SendMessageA(View(), LVM_GETITEMCOUNT, 0, 0)); }
    int ViewSelection() { return static_cast<int>(::SendMessageA(View(), LVM_GETNEXTITEM, -1, LVNI_SELECTED)); }
    std::string Pane(int id) { return frame_->StatusBar().GetPaneText(id); }

    std::string PathOf(HTREEITEM item);
    HTREEITEM Selected() { return Tree().SelectedItem(); }
    HTREEITEM Root() { return Tree().NextItemOf(nullptr, TVGN_ROOT); }
    HTREEITEM Parent(HTREEITEM item) { return Tree().NextItemOf(item, TVGN_PARENT); }
    std::vector<HTREEITEM> Children(HTREEITEM item);
    // The file names of an item's children, in the tree's order.
    std::vector<std::string> ChildNames(HTREEITEM item);
    HTREEITEM ChildNamed(HTREEITEM item, const std::string& name);
    void Select(HTREEITEM item);
    // A key pressed on the tree, as the user would.
    void Key(UINT key);
    // The start path the frame will read when it opens.
    static void SetStartPath(const std::string& path);

    // A module with one 32 x 32 icon group (identifier 5) of two images.
    static twtest::Bytes Module();

    twtest::CTempDir dir_;
};

// The text of the message box the owner shows next (passOver, a dialog that is closing, is
// not it), which is then closed with button. Call before the command that shows it.
void ReadNextMessage(HWND owner, std::string& text, int button = IDOK, HWND passOver = nullptr);

}  // namespace explorertest
