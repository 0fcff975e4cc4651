// The icon view: one list item per extracted icon group, with the group's icon and its
// label. Item i, image i of the image list and Items()[i] always describe the same group;
// items are only appended at the end or all removed together. Labels and images are
// supplied on demand, the label from the file's group list read when the item was added.
//
// The view reports to the status bar's count pane (and empties the path pane) and shows
// the selected group in the image strip. Its parent reflects WM_NOTIFY to it
// (Reflect_win.h).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "extraction/ExportPlan.h"
#include "extraction/GroupSource.h"
#include "framework/core/StdStr.h"
#include "framework/win/Handles.h"
#include "framework/win/ImageRegistry.h"
#include "framework/win/StatusBar.h"
#include "icon_engine/ColourClass.h"
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/IconFileTable.h"
#include "icon_engine/win/ImageStrip_win.h"
#include "resources/resource.h"
#include "framework/win/SubclassedControl_win.h"

namespace tw {

class CIconView : public CSubclassedControl {
public:
    static constexpr int kPathPane = ID_STATUS_PATH_PANE;    // status bar pane: the path being read
    static constexpr int kCountPane = ID_STATUS_COUNT_PANE;  // status bar pane: the icon count
    static constexpr UINT kMenuId = IDR_ICON_VIEW_MENU;
    static constexpr UINT kCopyPathCommand = ID_COPY_FILE_PATH;
    static constexpr UINT kExportCommand = ID_EXPORT;

    CIconView() : CSubclassedControl("CIconView", 0x4956) {}

    // Where the view reports; either may be absent. Both must outlive the view.
    void Connect(CStatusBar* statusBar, CImageStrip* strip);

    HWND Create(HWND parent, UINT id = 0);
    HIMAGELIST ImageList() const { return imageList_.Get(); }
    const std::vector<IconItemRef>& Items() const { return items_; }
    int ItemCount() const;

    // Empties the view, the file table and the image strip; "no available icons".
    void Clear();
    // Appends the groups of one file that pass mask; false (and nothing changed) when the
    // file has no icon group at all.
    bool AddFile(const TStdStr& path, ColourClassMask mask);
    // The same for a file whose group list is already read.
    bool AddFile(const CFileIconInfo& file, ColourClassMask mask);
    // Lists the items added since the last call and shows the count.
    void Refresh();
    // Selects and focuses item index and scrolls it into view.
    void SelectItem(int index);
    // The source file of the first selected item, empty without a selection.
    TStdStr FirstSelectedPath() const;
    bool HasSelection() const;

    // The count pane: "%1% icon(s)" for index -1, else "%1% of %2% icon(s)" with the item's
    // icon beside it.
    void ShowCountText(std::int32_t index);
    void ShowNoIcons();

    // Context menu 131 at a screen point.
    void OnContextMenu(POINT screen);
    // Copies the selected item's source path as text; false when nothing is selected.
    bool CopySelectedPath() const;

    // Export (IconView_export_win.cpp). ExportSelected asks for a file name and saves the
    // selected group there; ExportAll asks for a folder and saves every listed group in
    // it, one "<label>.ico" each, asking once whether files of those names that are there
    // already are replaced or kept (the new files then get numbered names). Both open in the
    // folder of the last export, kept in the settings. Failures are shown in a message box
    // owned by the main window, never passed over.
    void ExportSelected();
    void ExportAll();
    struct SExportReport : SExportCounts {
        std::vector<TStdStr> failures;  // one message each
    };
    // The file each listed group goes to in folder.
    std::vector<SExportFile> PlanExportAll(const TStdStr& folder, EExistingFiles existing) const;
    // ExportAll's work once the folder and the choice are known, with its progress in the
    // status bar.
    SExportReport ExportAllTo(const TStdStr& folder, EExistingFiles existing = EExistingFiles::kKeepBoth);
    // The same with every image of every listed group as a PNG file, "<label>-<w>x<h>.png";
    // files that are there already are never replaced, the new ones get numbered names.
    void ExportAllPng();
    SExportReport ExportAllPngTo(const TStdStr& folder);
    // The image selected in the image strip as a PNG file, through the save dialog.
    void SaveSelectedImage();

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnNotify(const NMHDR& header);
    void OnGetDispInfo(NMLVDISPINFOA& info) const;
    void OnItemChanged(const NMLISTVIEW& change);
    void SetCountPane(const TStdStr& text, CIconHandle icon);
    // Every listed group, read file by file, handed to save with the report; the progress
    // in the status bar.
    using GroupSaver =
        std::function<void(const CGroupSource& source, std::int32_t group, std::size_t item, SExportReport& report)>;
    SExportReport SaveListedGroups(const GroupSaver& save);
    void ExportAllWith(bool images);

    CImageListOwner imageList_;
    std::vector<IconItemRef> items_;
    // The label of each item, taken from the group list read when the item was added: the
    // list view asks for labels on every repaint, and reading the file for each one held a
    // folder scan back many times over. Emptied with the items.
    std::vector<TStdStr> labels_;
    CStatusBar* statusBar_ = nullptr;
    CImageStrip* strip_ = nullptr;
};

}  // namespace tw
