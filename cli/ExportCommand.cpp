// tarnwick-cli export FILE (--group N | --all) -o PATH
#include "cli/CliApp.h"
#include "cli/CliCommands.h"
#include "cli/CliPlatform.h"
#include "extraction/ExportNames.h"
#include "cli/FileGroups.h"
#include "icon_engine/IcoFile.h"

namespace tw {
namespace {

int ExportOne(const CFileGroups& groups, const SCliOptions& options, std::ostream& err)
{
    const TStdStr& path = options.inputs.front();
    if (options.group >= groups.Count()) {
        err << CliError(path, "no group " + std::to_string(options.group) + " (the file has " +
                                  std::to_string(groups.Count()) + ")")
            << '\n';
        return kExitFailed;
    }
    // A group without a readable image is not written: an existing file stays as it is. Nor
    // is one cut short by the file's budget (RunExport says why).
    const std::unique_ptr<CIconGroup> group = groups.Read(options.group);
    if (groups.IsOverLimit())
        return kExitFailed;
    // Only a regular file is replaced: never a device, a pipe or a link itself.
    TStdStr target, reason;
    if (!ResolveOutputFile(options.output, target, reason)) {
        err << CliError(options.output, reason) << '\n';
        return kExitFailed;
    }
    if (!WriteIcoFile(*group, target, &reason)) {
        err << CliError(options.output, reason) << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

// Every group into the folder, one file each, named after the group; prints each path.
int ExportAll(const CFileGroups& groups, const SCliOptions& options, std::ostream& out, std::ostream& err)
{
    if (!MakeFolder(options.output)) {
        err << CliError(options.output, "folder cannot be created") << '\n';
        return kExitFailed;
    }
    int status = kExitOk;
    CIcoFileBatch batch;
    const auto pending = [&batch](const TStdStr& path) { return batch.IsPending(path); };
    for (std::int32_t i = 0; i < groups.Count(); ++i) {
        const std::unique_ptr<CIconGroup> group = groups.Read(i);
        // Past the file's budget nothing is committed: the batch removes what it wrote so far.
        if (groups.IsOverLimit())
            return kExitFailed;
        const TStdStr target = FreeIcoPath(options.output, SafeFileName(groups.Info().GetGroupName(i)), pending);
        TStdStr reason;
        if (!batch.Add(*group, target, &reason)) {
            err << CliError(target, reason) << '\n';
            status = kExitFailed;
        }
    }
    std::vector<TStdStr> failed;
    for (const TStdStr& target : batch.Commit(&failed))
        out << target << '\n';
    for (const TStdStr& target : failed)
        err << CliError(target, "cannot be written") << '\n';
    return failed.empty() ? status : kExitFailed;
}

}  // namespace

int RunExport(const SCliOptions& options, std::ostream& out, std::ostream& err)
{
    const TStdStr& path = options.inputs.front();
    TStdStr reason;
    if (!CanReadFile(path, reason)) {
        err << CliError(path, reason) << '\n';
        return kExitFailed;
    }
    const CFileGroups groups(path);
    if (!YieldsIconGroups(groups, reason)) {
        err << CliError(path, reason) << '\n';
        return kExitFailed;
    }
    const int status = options.allGroups ? ExportAll(groups, options, out, err) : ExportOne(groups, options, err);
    if (groups.IsOverLimit()) {
        err << CliError(path, kOverLimitReason) << '\n';
        return kExitFailed;
    }
    return status;
}

}  // namespace tw
