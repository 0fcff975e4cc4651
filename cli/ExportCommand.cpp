// tarnwick-cli export FILE (--group N | --id ID | --all) [--png] [--cursors] [--force] -o PATH
#include "cli/CliApp.h"
#include "cli/CliCommands.h"
#include "cli/CliPlatform.h"
#include "extraction/ExportNames.h"
#include "cli/FileGroups.h"
#include "icon_engine/IcoFile.h"
#include "icon_engine/PathParts.h"

namespace tw {
namespace {

// The group whose label shows id: an integer id written in decimal, else a name, matched
// exactly or, as resource names are, without regard to case. -1 when there is none.
std::int32_t FindGroupById(const CFileIconInfo& info, const TStdStr& id)
{
    const auto& ids = info.GetGroupIds();
    if (id.size() <= 5 && id.find_first_not_of("0123456789") == TStdStr::npos) {
        const unsigned long value = std::stoul(id);
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == value)
                return static_cast<std::int32_t>(i);
    }
    const auto& names = info.GetGroupNames();
    for (bool exact : {true, false}) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (exact ? names[i] == id : LowerAsciiOf(names[i]) == LowerAsciiOf(id))
                return static_cast<std::int32_t>(ids.size() + i);
    }
    return -1;
}

class CExport {
public:
    CExport(const CFileGroups& groups, const SCliOptions& options, std::ostream& out, std::ostream& err)
        : groups_(groups), options_(options), out_(out), err_(err)
    {
    }

    int One(std::int32_t index)
    {
        if (options_.png)
            return Many({index});
        // A group without a readable image is not written: an existing file stays as it is. Nor
        // is one cut short by the file's budget (RunExport says why).
        const std::unique_ptr<CIconGroup> group = groups_.Read(index);
        if (groups_.IsOverLimit())
            return kExitFailed;
        // Only a regular file is replaced: never a device, a pipe or a link itself.
        TStdStr target, reason;
        if (!ResolveOutputFile(options_.output, target, reason)) {
            err_ << CliError(options_.output, reason) << '\n';
            return kExitFailed;
        }
        if (!WriteIcoFile(*group, target, &reason)) {
            err_ << CliError(options_.output, reason) << '\n';
            return kExitFailed;
        }
        return kExitOk;
    }

    // Each group into the folder, one file each named after the group, or one PNG file per
    // image; prints each path.
    int Many(const std::vector<std::int32_t>& indices)
    {
        if (!MakeFolder(options_.output)) {
            err_ << CliError(options_.output, "folder cannot be created") << '\n';
            return kExitFailed;
        }
        const SPngExportSink pngs = BatchPngSink(batch_, options_.force, [this](const TStdStr& path, const TStdStr& why) {
            Fail(path, why);
        });
        const TStdStr extension = groups_.Info().GetGroupKind() == EGroupKind::kCursor ? ".cur" : ".ico";
        for (std::int32_t i : indices) {
            const std::unique_ptr<CIconGroup> group = groups_.Read(i);
            // Past the file's budget nothing is committed: the batch removes what it wrote so far.
            if (groups_.IsOverLimit())
                return kExitFailed;
            const TStdStr label = groups_.Info().GetGroupName(i);
            if (options_.png) {
                ExportGroupPngs(*group, label, options_.output, pngs);
                continue;
            }
            const TStdStr target = FreeExportPath(options_.output, SafeFileName(label), extension, pngs.taken,
                                                  options_.force);
            TStdStr reason;
            if (!batch_.Add(*group, target, &reason))
                Fail(target, reason);
        }
        std::vector<TStdStr> failed;
        for (const TStdStr& target : batch_.Commit(&failed))
            out_ << target << '\n';
        for (const TStdStr& target : failed)
            Fail(target, "cannot be written");
        return status_;
    }

private:
    void Fail(const TStdStr& path, const TStdStr& reason)
    {
        err_ << CliError(path, reason) << '\n';
        status_ = kExitFailed;
    }

    const CFileGroups& groups_;
    const SCliOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    CIcoFileBatch batch_;
    int status_ = kExitOk;
};

}  // namespace

int RunExport(const SCliOptions& options, std::ostream& out, std::ostream& err)
{
    const TStdStr& path = options.inputs.front();
    TStdStr reason;
    if (!CanReadFile(path, reason)) {
        err << CliError(path, reason) << '\n';
        return kExitFailed;
    }
    const CFileGroups groups(path, options.cursors ? EGroupKind::kCursor : EGroupKind::kIcon);
    if (!YieldsIconGroups(groups, reason)) {
        err << CliError(path, reason) << '\n';
        return kExitFailed;
    }
    std::int32_t index = options.group;
    if (!options.groupId.empty() && (index = FindGroupById(groups.Info(), options.groupId)) < 0) {
        err << CliError(path, "no group with the id or name " + options.groupId) << '\n';
        return kExitFailed;
    }
    if (!options.allGroups && index >= groups.Count()) {
        err << CliError(path, "no group " + std::to_string(index) + " (the file has " +
                                  std::to_string(groups.Count()) + ")")
            << '\n';
        return kExitFailed;
    }
    CExport exporter(groups, options, out, err);
    std::vector<std::int32_t> all;
    for (std::int32_t i = 0; options.allGroups && i < groups.Count(); ++i)
        all.push_back(i);
    const int status = options.allGroups ? exporter.Many(all) : exporter.One(index);
    if (groups.IsOverLimit()) {
        err << CliError(path, kOverLimitReason) << '\n';
        return kExitFailed;
    }
    return status;
}

}  // namespace tw
