// The external tools of the running program: the list (loaded when the manager is made,
// saved when it goes if the dialog changed it), the tools image list registered as list 4
// of the image registry, the Tools > External Tools submenu and the external tools bar.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <vector>

#include "custom/tools/ExternalTools.h"
#include "framework/win/ImageRegistry.h"

namespace tw {

class CExternalToolsManager {
public:
    // The program's manager, made on first use from the folders beside the program.
    static CExternalToolsManager& Instance();
    // The program's folders: config\ beside the program, its language and defaults
    // subfolders, and the per-user folder used when the program's folder is read-only.
    static ToolFolders DefaultFolders();

    explicit CExternalToolsManager(const ToolFolders& folders);
    ~CExternalToolsManager();
    CExternalToolsManager(const CExternalToolsManager&) = delete;
    CExternalToolsManager& operator=(const CExternalToolsManager&) = delete;

    std::size_t Count() const { return list_.Count(); }
    const ExternalTool& At(std::size_t i) const { return list_.At(i); }
    const ExternalToolList& List() const { return list_; }
    const ToolFolders& Folders() const { return folders_; }

    // The dialog's OK with a changed list.
    void ReplaceAll(const std::vector<ExternalTool>& edited);
    // Writes a changed list to the save folder; true when there was nothing to write. A
    // list file there that was not read whole is never written over.
    bool SaveIfModified();
    // Why a changed list would not be kept (its file was not read whole, or no folder can
    // be written), for the user; empty when it would.
    TStdStr SaveProblem() const;

    HIMAGELIST Images() const { return images_.Get(); }
    // Appends the shell's small icon for a file type; the new index, or -1.
    int AddShellIcon(const TStdStr& path);

    void RebuildMenu(HMENU submenu) const;
    void BuildBarButtons(HWND bar) const;
    // Starts tool i of command 33550 + i; false when nothing was started.
    bool Run(UINT id, HWND owner) const;
    TStdStr CommandText(UINT id) const;
    PictureId ImageForCommand(UINT id) const;

    // Where "$FILE" in a tool's arguments comes from.
    void SetSelectedFileSource(std::function<TStdStr()> source) { selectedFile_ = std::move(source); }

private:
    void AddGenericPicture();
    int AddBitmap(const TStdStr& name);
    void AddPictures();

    ToolFolders folders_;
    TStdStr unread_;
    ExternalToolList list_;
    CImageListOwner images_;
    std::function<TStdStr()> selectedFile_;
};

}  // namespace tw
