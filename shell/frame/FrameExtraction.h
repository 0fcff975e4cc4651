// The explorer tree, the icon view and the image strip in the main frame's panes, and what
// joins them to the frame: the frame reflects their notifications to them, its status bar
// shows their texts, a file selected in the tree is extracted by the frame.
#pragma once

#include <functional>
#include <memory>

#include "extraction/ExplorerTree_win.h"
#include "extraction/IconView_win.h"
#include "framework/win/StatusBar.h"
#include "framework/win/WindowImpl.h"
#include "icon_engine/win/ImageStrip_win.h"
#include "shell/frame/FramePanes.h"

namespace tw {

// Why path yielded no icon group, for the status bar, naming the file by its name: the
// file-error text when it cannot be opened, else that it is no module, 16-bit library or
// icon file, or that it holds no icons. Empty for a folder.
TStdStr ExtractionFailureText(const TStdStr& path);

class CExtractionPanes : public IMessageHandler {
public:
    explicit CExtractionPanes(CStatusBar& statusBar);

    // The owners the frame asks to create the two windows.
    std::unique_ptr<IFramePane> MakeIconViewPane();
    std::unique_ptr<IFramePane> MakeImageStripPane();
    // The tree opens at the start path of the settings; extract reads a selected file.
    std::unique_ptr<IFramePane> MakeExplorerPane(CExplorerTree::ExtractHandler extract);

    CIconView& View() { return view_; }
    CImageStrip& Strip() { return strip_; }
    CExplorerTree& Tree() { return tree_; }
    // Shows the selected icon's file in the tree, leaving the icon view as it is.
    void Locate();

    // Called after every change of the icon view's selection, whatever made it (a click, a
    // key, a timer of the explorer tree), so that the frame's commands follow at once.
    void SetSelectionHandler(std::function<void()> handler) { selectionChanged_ = std::move(handler); }

    // Hands the notifications of the two controls back to them.
    bool ProcessMessage(CMessage& m) override;

private:
    std::function<void()> selectionChanged_;
    CImageStrip strip_;
    CIconView view_;
    CExplorerTree tree_;
};

}  // namespace tw
