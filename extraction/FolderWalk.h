// The folder walk behind "extract from folder" and the command line's scan: depth first
// through a stack of folders, every non-hidden file offered to the caller.
#pragma once

#include <functional>
#include <memory>

#include "framework/core/StdStr.h"

namespace tw {

// One entry of a folder as the platform lists it ("." and ".." are never delivered).
struct SFolderEntry {
    TStdStr name;
    bool isFolder = false;
    bool hidden = false;
    // A folder entry that is a link to elsewhere (a junction or symbolic link): it is never
    // entered, since Z:\ under Wine shows the whole Linux tree, where links make loops.
    bool isLink = false;
    // Set when the entry cannot be read at all (its path is longer than the system's calls
    // take, its name has characters the code page cannot hold): it is reported, not offered.
    TStdStr skipReason;
};

// Lists one folder at a time. The Windows lister reads FILE_ATTRIBUTE_HIDDEN; the POSIX one
// calls names starting with "." hidden and offers only regular files and real folders.
class IFolderLister {
public:
    virtual ~IFolderLister() = default;

    // Calls onEntry for each entry of folder (a path ending in the separator), in the order
    // the system returns them, until onEntry returns false. A folder that cannot be read
    // lists nothing.
    virtual void List(const TStdStr& folder, const std::function<bool(const SFolderEntry&)>& onEntry) const = 0;

    // folder with the platform's separator appended unless it already ends in one.
    virtual TStdStr AsFolderPath(const TStdStr& folder) const = 0;
    virtual char Separator() const = 0;
};

// The lister of the platform the program runs on.
std::unique_ptr<IFolderLister> CreatePlatformFolderLister();

// Walks the tree below a start folder. All files of a folder are offered first, in listing
// order, while its subfolders are collected on a stack; then the subfolder found last is
// read, with its whole subtree, before its earlier siblings. Hidden files are not offered,
// hidden folders and links to folders not entered.
//
// The stop flag is checked before every entry, so a stop requested from the per-entry hook
// (a GUI pumps its messages there, and a click on Stop lands in RequestStop) takes effect
// before the next entry is handled.
class CFolderWalk {
public:
    using FileHandler = std::function<void(const TStdStr& path)>;
    using EntryHook = std::function<void()>;
    using SkipHandler = std::function<void(const TStdStr& path, const TStdStr& reason)>;

    explicit CFolderWalk(const IFolderLister& lister) : lister_(lister) {}
    CFolderWalk(const CFolderWalk&) = delete;
    CFolderWalk& operator=(const CFolderWalk&) = delete;

    // Runs the walk from startFolder; onFile gets each file's full path, afterEntry (may be
    // empty) runs after every non-hidden entry, onSkipped (may be empty) gets every
    // non-hidden entry that cannot be read, with the reason. Returns false when the walk was
    // stopped.
    bool Run(const TStdStr& startFolder, const FileHandler& onFile, const EntryHook& afterEntry = EntryHook(),
             const SkipHandler& onSkipped = SkipHandler());

    void RequestStop() { stopRequested_ = true; }
    bool StopRequested() const { return stopRequested_; }

private:
    const IFolderLister& lister_;
    bool stopRequested_ = false;
};

}  // namespace tw
