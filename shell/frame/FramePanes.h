// The seams between the main frame and the windows that live in its panes. The frame
// builds the splitters, the pane containers and the tab strip; it asks each pane's owner to
// create the window that fills it, and later asks the owners what its command states and
// its closing need. Until the real owners exist, placeholders fill the panes.
#pragma once

#include <windows.h>

#include <memory>

#include "framework/core/StdStr.h"

namespace tw {

class IFramePane {
public:
    virtual ~IFramePane() = default;

    // Creates the pane's window as a child of parent and returns it (null on failure).
    virtual HWND CreatePane(HWND parent) = 0;
    virtual HWND Window() const = 0;

    // Something is selected: the icon view enables Export, the image strip Copy.
    virtual bool HasSelection() const { return false; }
    // The context menu of the pane's window, at a screen point; true when shown.
    virtual bool OnContextMenu(HWND window, POINT screenPoint) { return false; }
    // The explorer tree: the folder to remember as the start path, empty for none.
    virtual TStdStr SelectedFolder() const { return TStdStr(); }
    // The interface language changed: the pane shows the texts it made itself again.
    virtual void RefreshTexts() {}
};

// An empty client-edged window that holds a pane's place.
class CPlaceholderPane : public IFramePane {
public:
    HWND CreatePane(HWND parent) override;
    HWND Window() const override { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

// The owners of the three panes; any left empty is filled with a placeholder.
struct FramePaneOwners {
    std::unique_ptr<IFramePane> explorer;   // left: the folder tree
    std::unique_ptr<IFramePane> iconView;   // top right: the extracted icons
    std::unique_ptr<IFramePane> imageStrip; // bottom right, page "Icon": the images of one icon
};

}  // namespace tw
