// tarnwick-cli scan FOLDER [--mask HEX] [--json] [--export DIR]: the folder walk of the
// "extract from folder" dialog on the command line.
#include "cli/CliApp.h"
#include "cli/CliCommands.h"
#include "cli/CliPlatform.h"
#include "extraction/ExportNames.h"
#include "cli/FileGroups.h"
#include "cli/IconReport.h"
#include "extraction/FolderWalk.h"
#include "icon_engine/ColourClass.h"
#include "icon_engine/IcoFile.h"

namespace tw {
namespace {

class CScan {
public:
    CScan(const SCliOptions& options, std::ostream& out, std::ostream& err, bool showProgress)
        : options_(options), out_(out), err_(err), showProgress_(showProgress)
    {
    }

    int Run()
    {
        const TStdStr& folder = options_.inputs.front();
        if (GetPathKind(folder) != EPathKind::kFolder) {
            err_ << CliError(folder, "not a folder") << '\n';
            return kExitFailed;
        }
        if (!options_.exportFolder.empty() && !MakeFolder(options_.exportFolder)) {
            err_ << CliError(options_.exportFolder, "folder cannot be created") << '\n';
            return kExitFailed;
        }
        if (options_.json)
            out_ << "[\n";
        const auto lister = CreatePlatformFolderLister();
        CFolderWalk walk(*lister);
        walk.Run(folder, [this](const TStdStr& path) { ScanFile(path); });
        if (options_.json)
            out_ << (filesListed_ ? "\n]\n" : "]\n");
        if (showProgress_)
            err_ << '\n';
        if (!options_.json)
            out_ << filesScanned_ << " files scanned, " << groupsFound_ << " icon groups found\n";
        return status_;
    }

private:
    void ScanFile(const TStdStr& path)
    {
        ++filesScanned_;
        SFileReport report;
        report.file = path;
        const CFileGroups groups(path);
        report.kind = groups.Info().GetSourceKind();
        for (std::int32_t i = 0; i < groups.Count(); ++i) {
            const auto group = groups.Read(i);
            if ((GetColourClasses(*group) & options_.mask) == 0)
                continue;
            report.groups.push_back(DescribeGroup(groups.Info(), i, *group, options_.json));
            if (!options_.exportFolder.empty())
                Export(*group, report.groups.back().name);
        }
        groupsFound_ += report.groups.size();
        if (!report.groups.empty()) {
            if (!options_.json)
                WriteFileText(out_, report);
            else {
                out_ << (filesListed_ ? ",\n" : "");
                WriteFileJson(out_, report);
            }
            ++filesListed_;
        }
        if (showProgress_)
            err_ << '\r' << filesScanned_ << " files scanned, " << groupsFound_ << " groups found" << std::flush;
    }

    void Export(const CIconGroup& group, const TStdStr& name)
    {
        const TStdStr target = FreeIcoPath(options_.exportFolder, SafeFileName(name));
        if (!WriteIcoFile(group, target)) {
            err_ << (showProgress_ ? "\n" : "") << CliError(target, "cannot be written") << '\n';
            status_ = kExitFailed;
        }
    }

    const SCliOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    const bool showProgress_;
    int status_ = kExitOk;
    std::size_t filesScanned_ = 0;
    std::size_t filesListed_ = 0;
    std::size_t groupsFound_ = 0;
};

}  // namespace

int RunScan(const SCliOptions& options, std::ostream& out, std::ostream& err, bool showProgress)
{
    return CScan(options, out, err, showProgress).Run();
}

}  // namespace tw
