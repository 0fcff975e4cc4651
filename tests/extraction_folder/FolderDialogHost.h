// What the folder dialog tests share: the dialog opened modeless over a stand-in frame with
// an icon view, a fixture tree of icon sources, and calls run from inside the scan's message
// pump (posted before a start, they run after the walk's first entry).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extraction/ExtractFolderDlg_win.h"
#include "tests/extraction_gui/GuiHost.h"

namespace foldertest {

constexpr const char kProduct[] = "Software\\Vexmoor\\TarnwickFolderTests";
constexpr const char kHistoryKey[] = "Software\\Vexmoor\\TarnwickFolderTests\\ExtractFolder\\History";

// Runs a function when the thread's queue gets to it.
void PostCall(std::function<void()> call);

class FolderDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new dialog object and window (the history is kept in the registry).
    void OpenDialog();
    HWND Dialog() const { return dialog_->Hwnd(); }

    void Click(int id);
    // Types text into the folder field (the field reports the edit as typing does).
    void TypeFolder(const std::string& text);
    bool Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(Dialog(), id)) != FALSE; }
    bool Checked(int id) const { return ::IsDlgButtonChecked(Dialog(), id) == BST_CHECKED; }
    std::string Text(int id) const;
    std::vector<std::string> HistoryList() const;
    // The source file of every item of the view, in item order.
    std::vector<std::string> ItemFiles() const;

    twtest::CGuiHost host_;
    tw::CIconView view_;
    std::unique_ptr<tw::CExtractFolderDlg> dialog_;
};

// A tree of icon sources, with a hidden file and a hidden folder that must not be read:
//   a.dll (group 1: 256 colours, group 2: mono), one/b.ico (16 colours), two/c.dll (32 bits),
//   two/deep/d.ico (24-bit), ~hidden.ico, ~cellar/e.ico
struct SFixtureTree {
    SFixtureTree();
    twtest::CTempDir dir;
    std::string root;
    // The files that have groups, in the folder walk's order.
    std::vector<std::string> walkOrder;
};

}  // namespace foldertest
