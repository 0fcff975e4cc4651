// The icon view: one list item per listed icon group, with the group's icon and its label.
// The list view holds no items of its own (it is a virtual list): item i is Items()[i], a
// small record, and its icon is made only when the item is drawn, through a bounded cache.
// Records are only appended at the end or all removed together; the list view learns of new
// ones at Refresh, so a folder scan shows them a few times a second however fast they come.
//
// The view reports to the status bar's count pane (and empties the path pane) and shows
// the selected group in the image strip. Its parent reflects WM_NOTIFY to it
// (Reflect_win.h).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "extraction/ExportPlan.h"
#include "extraction/GroupSource.h"
#include "framework/core/StdStr.h"
#include "framework/win/Handles.h"
#include "framework/win/ImageRegistry.h"
#include "framework/win/StatusBar.h"
#include "icon_engine/ColourClass.h"
#include "icon_engine/FileIconInfo.h"
#include "extraction/ExportJob_win.h"
#include "extraction/IconCache_win.h"
#include "extraction/IconList.h"
#include "extraction/ShownGroups.h"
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
    HIMAGELIST ImageList() const { return cache_.ImageList(); }
    const CIconList& Items() const { return list_; }
    // The items the list view shows (the records up to the last Refresh).
    int ItemCount() const;
    // How many icons are made and held at the moment.
    std::size_t IconCount() const { return cache_.IconCount(); }

    // A folder scan or Export All works on the view's records while a mark lives: requests
    // that would replace them wait (IsBusy), and the idle handler runs once the last mark
    // is gone.
    class CBusyMark {
    public:
        explicit CBusyMark(CIconView& view) : view_(view) { ++view_.busy_; }
        CBusyMark(const CBusyMark&) = delete;
        CBusyMark& operator=(const CBusyMark&) = delete;
        ~CBusyMark()
        {
            if (--view_.busy_ == 0 && view_.onIdle_)
                view_.onIdle_();
        }

    private:
        CIconView& view_;
    };
    bool IsBusy() const { return busy_ > 0; }
    void SetIdleHandler(std::function<void()> handler) { onIdle_ = std::move(handler); }

    // Empties the view, the file table and the image strip; "no available icons".
    void Clear();
    // Appends the groups of one file that pass mask and shows them; false (and nothing
    // changed) when the file has no icon group at all.
    bool AddFile(const TStdStr& path, ColourClassMask mask);
    // The same for a file whose group list is already read.
    bool AddFile(const CFileIconInfo& file, ColourClassMask mask);
    // AddFile without showing: the records wait for the next Refresh.
    bool AppendFile(const TStdStr& path, ColourClassMask mask);
    // Lists the records added since the last call and shows the count.
    void Refresh();
    // Which listed groups the view shows: all of them, or those passing a size filter and a
    // search, folded into distinct icons when asked. The count pane then says how many of the
    // listed groups are shown.
    void SetShowOptions(const SShowOptions& options);
    const SShowOptions& ShowOptions() const { return options_; }
    // The record shown as item row.
    std::size_t RecordOf(int row) const;
    // The label item row shows: a distinct icon with copies says how many, "(×3)".
    TStdStr RowLabel(int row) const;
    // Selects and focuses item index and scrolls it into view.
    void SelectItem(int index);
    // With distinct icons only: how many listed groups the selected row stands for (0
    // without a selection or in the other mode), and the files of its copies, each once,
    // without the file of the group shown.
    std::size_t SelectedCopies() const;
    std::vector<TStdStr> SelectedOtherFiles() const;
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
    using SExportReport = SExportAllResult;
    // The file each listed group goes to in folder.
    std::vector<SExportFile> PlanExportAll(const TStdStr& folder, EExistingFiles existing) const;
    // ExportAll's work once the folder and the choice are known: on a thread of its own while
    // this one keeps the windows answering, with its progress in the status bar; Esc or the
    // Cancel button the view shows meanwhile stop it.
    SExportReport ExportAllTo(const TStdStr& folder, EExistingFiles existing = EExistingFiles::kKeepBoth);
    // The same with every image of every listed group as a PNG file, "<label>-<w>x<h>.png";
    // files that are there already are never replaced, the new ones get numbered names.
    void ExportAllPng();
    SExportReport ExportAllPngTo(const TStdStr& folder);
    // The image selected in the image strip as a PNG file, through the save dialog.
    void SaveSelectedImage();
    // The Cancel button of a running Export All, else null.
    HWND ExportCancelButton() const { return cancelButton_; }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnNotify(const NMHDR& header);
    void OnGetDispInfo(NMLVDISPINFOA& info);
    LRESULT OnFindItem(const NMLVFINDITEMA& find) const;
    void OnItemChanged(const NMLISTVIEW& change);
    void SetCountPane(const TStdStr& text, CIconHandle icon);
    // Every listed group, read file by file on a thread of its own, handed to save with the
    // report, then finish on that thread; the progress in the status bar, Cancel beside it.
    using GroupSaver = CExportAllJob::GroupSaver;
    SExportReport SaveListedGroups(const GroupSaver& save, const CExportAllJob::Finisher& finish = {});
    void ExportAllWith(bool images);

    // The labels live in the records, read with the group list: the list view asks for them
    // on every repaint, and reading the file for each one held a folder scan back many
    // times over.
    CIconList list_;
    CIconCache cache_;
    SShowOptions options_;
    CShownGroups shown_;  // the rows, when options_ choose
    bool Choosing() const { return options_.distinct || !options_.search.empty() || options_.filter.size != 0; }
    void ChooseRows();
    std::size_t RowCount() const { return Choosing() ? shown_.Count() : list_.size(); }
    int RowOf(std::size_t record) const;  // -1 when the record is not shown
    int SelectedRow() const;              // -1 without a selection
    std::vector<std::size_t> ShownRows() const;
    std::vector<IconItemRef> ShownItems() const;
    void WaitForExport(CExportAllJob& job, HANDLE done);
    void ShowExportProgress(const CExportAllJob& job);
    void PlaceCancelButton() const;
    bool Append(std::shared_ptr<const CFileIconInfo> file, ColourClassMask mask);

    int busy_ = 0;
    std::function<void()> onIdle_;
    CExportAllJob* export_ = nullptr;  // the running Export All
    HWND cancelButton_ = nullptr;
    CStatusBar* statusBar_ = nullptr;
    CImageStrip* strip_ = nullptr;
};

}  // namespace tw
