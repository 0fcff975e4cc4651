/*
 * Helpers the commands share over one file's groups: they decide whether a file yields any group
 * and why not, route PNG images into the same batch as the .ico files, and format error lines.
 */
#include "cli/FileGroups.h"

namespace tw {

bool YieldsIconGroups(const CFileGroups& groups, TStdStr& reason)
{
    const CFileIconInfo& info = groups.Info();
    switch (info.GetSourceKind()) {
    case CFileIconInfo::SourceKind::kNone:
        // An I/O error reads as "cannot be read"; any other load status means the file is of no
        // kind the engine reads.
        reason = info.GetLoadStatus() == ReadStatus::kIoError ? "cannot be read"
                                                              : "not a module, 16-bit library or icon file";
        return false;
    case CFileIconInfo::SourceKind::kIconFile:
        // The engine counts an .ico file as one group without opening it.
        if (groups.Read(0)->GetImageCount() == 0) {
            reason = "no icon image in the icon file";
            return false;
        }
        return true;
    default:
        if (groups.Count() == 0) {
            reason = info.GetGroupKind() == EGroupKind::kCursor ? "no cursor group" : "no icon group";
            return false;
        }
        return true;
    }
}

SPngExportSink BatchPngSink(CIcoFileBatch& batch, bool replaceExisting,
                            std::function<void(const TStdStr& path, const TStdStr& reason)> failed)
{
    SPngExportSink sink;
    // The lambdas hold batch by reference, so the sink must not outlive it. A path counts as taken
    // while the batch reports it as pending, which keeps two images from claiming one name.
    sink.taken = [&batch](const TStdStr& path) { return batch.IsPending(path); };
    sink.write = [&batch](const TStdStr& path, const std::vector<std::uint8_t>& png, TStdStr& reason) {
        return batch.AddBytes(png, path, &reason);
    };
    sink.failed = std::move(failed);
    sink.replaceExisting = replaceExisting;
    return sink;
}

TStdStr CliError(const TStdStr& what, const TStdStr& reason)
{
    return "tarnwick-cli: " + what + ": " + reason;
}

}  // namespace tw
