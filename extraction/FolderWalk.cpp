/*
 * Walks depth first over a stack of folder paths. Each folder is listed once: its files go to
 * onFile at once and its subfolders are pushed, so the one pushed last is read next. The stop
 * flag, reset at the start, ends both the listing callback and the outer loop.
 */
#include "extraction/FolderWalk.h"

#include <vector>

namespace tw {

bool CFolderWalk::Run(const TStdStr& startFolder, const FileHandler& onFile, const EntryHook& afterEntry,
                      const SkipHandler& onSkipped)
{
    stopRequested_ = false;
    std::vector<TStdStr> pending{lister_.AsFolderPath(startFolder)};
    const char separator = lister_.Separator();

    while (!pending.empty()) {
        const TStdStr folder = std::move(pending.back());
        pending.pop_back();
        lister_.List(folder, [&](const SFolderEntry& entry) {
            if (stopRequested_)
                return false;
            if (entry.hidden)
                return true;
            if (!entry.skipReason.empty()) {
                if (onSkipped)
                    onSkipped(folder + entry.name, entry.skipReason);
            }
            else if (entry.isFolder) {
                // A linked folder still runs the hook but is never pushed.
                if (!entry.isLink)
                    pending.push_back(folder + entry.name + separator);
            }
            else {
                onFile(folder + entry.name);
            }
            if (afterEntry)
                afterEntry();
            return true;
        });
        if (stopRequested_)
            return false;
    }
    return true;
}

}  // namespace tw
