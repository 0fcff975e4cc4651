// The explorer pane: a folder tree of the computer built from the shell namespace, listing
// folders and only the files icons can be extracted from. Children are enumerated when a
// folder is expanded and dropped when it is collapsed; names and icons are asked of the
// shell when the tree paints an item. Selecting a file (or a folder) hands its path to the
// extract handler, unless Locate is selecting the item. The parent reflects WM_NOTIFY to the
// tree (Reflect_win.h).
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstdint>
#include <functional>

#include "extraction/ShellItemPath_win.h"
#include "framework/core/StdStr.h"
#include "framework/win/SubclassedControl_win.h"

namespace tw {

// One per tree item, owned by the item (freed on TVN_DELETEITEMA).
struct ExplorerItemData {
    CShellFolder parentFolder;  // the folder that enumerated the item
    CItemIdList absolutePath;   // from the desktop
    CItemIdList relativePath;   // within parentFolder; none for the root
    ULONG attributes = 0;       // as parentFolder reported them
};

class CExplorerTree : public CSubclassedControl {
public:
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                                    TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    static constexpr std::uint32_t kFilterFoldersOut = 0x01;
    static constexpr std::uint32_t kFilterFilesOut = 0x02;
    static constexpr std::uint32_t kFilterIncludeHidden = 0x04;
    static constexpr std::uint32_t kFilterReadOnlyOut = 0x08;
    static constexpr std::uint32_t kFilterFileSystemOnly = 0x20;
    static constexpr std::uint32_t kDefaultFilter = 0x60;
    // A selection moved by the keyboard is extracted once it has rested this long, so a
    // held arrow key reads one file, not every file it passes.
    static constexpr UINT kKeyboardSettleMs = 250;

    using ExtractHandler = std::function<void(const TStdStr& path)>;

    CExplorerTree() : CSubclassedControl("CExplorerTree", 0x4554) {}

    HWND Create(HWND parent, UINT id = 0);
    void SetExtractHandler(ExtractHandler handler) { extract_ = std::move(handler); }

    // Filter 0x60, My Computer as the root, then the start folder selected and expanded;
    // a start folder that has gone gives way to its nearest existing parent on the drive,
    // and without one My Computer stays selected.
    void Initialise(const TStdStr& startPath);

    bool SetRoot(int specialFolder);
    bool SelectItemPath(LPCITEMIDLIST path);
    bool ItemPathOf(HTREEITEM item, TStdStr& path) const;
    bool IncludeItem(IShellFolder* folder, LPCITEMIDLIST relative, ULONG& attributes) const;

    // Selects the item of a file-system path without extracting it, expands it and gives
    // the tree the keyboard focus; an empty or unparsable path selects the root.
    void Locate(const TStdStr& path);
    bool IsLocating() const { return locating_; }

    // The drive and directory part of the selected item's path; empty when it has none.
    TStdStr SelectedFolder() const;
    HTREEITEM SelectedItem() const;
    // TVM_GETNEXTITEM: how is TVGN_ROOT, TVGN_CHILD, TVGN_NEXT, TVGN_PARENT, ...
    HTREEITEM NextItemOf(HTREEITEM item, UINT how) const;
    std::uint32_t Filter() const { return filter_; }
    void SetFilter(std::uint32_t filter) { filter_ = filter; }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnNotify(NMHDR& header);
    void OnGetDispInfo(NMTVDISPINFOA& info) const;
    void OnItemExpanding(const NMTREEVIEWA& change);
    void OnSelChanged(const NMTREEVIEWA& change);
    void ExtractSelection();
    void FreeAllItemData(HTREEITEM first);
    void FillChildren(HTREEITEM item, const ExplorerItemData& data);
    HTREEITEM InsertItem(HTREEITEM parent, ExplorerItemData* data);
    HTREEITEM FindChild(HTREEITEM parent, LPCITEMIDLIST element) const;
    static ExplorerItemData* DataOf(LPARAM param) { return reinterpret_cast<ExplorerItemData*>(param); }
    ExplorerItemData* ItemData(HTREEITEM item) const;

    std::uint32_t filter_ = 0;
    bool locating_ = false;
    bool collapsing_ = false;
    ExtractHandler extract_;
};

}  // namespace tw
