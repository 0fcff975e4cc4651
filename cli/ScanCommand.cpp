// tarnwick-cli scan FOLDER [--mask HEX] [--name TEXT] [--size N] [--distinct] [--json]
// [--export DIR [--png] [--force]]: the folder walk of the "extract from folder" dialog on the command line.
#include "cli/CliApp.h"
#include "cli/CliCommands.h"
#include "cli/CliPlatform.h"
#include "extraction/ExportNames.h"
#include "cli/FileGroups.h"
#include "cli/GroupSelection.h"
#include "cli/IconReport.h"
#include "extraction/FolderWalk.h"
#include "icon_engine/DistinctGroups.h"
#include "icon_engine/IcoFile.h"

namespace tw {
namespace {

// The platform's lister, with a word for every folder it cannot list: the walk itself passes
// over such a folder in silence.
class CCheckedLister : public IFolderLister {
public:
    using Warn = std::function<void(const TStdStr& path, const TStdStr& reason)>;
    // Keeps only a reference to lister, which must outlive this object.
    CCheckedLister(const IFolderLister& lister, Warn warn) : lister_(lister), warn_(std::move(warn)) {}

    void List(const TStdStr& folder, const std::function<bool(const SFolderEntry&)>& onEntry) const override
    {
        TStdStr reason;
        // A folder that fails CanListFolder is reported through warn_ and never handed to the
        // platform lister, so none of its entries are visited.
        if (!CanListFolder(folder, reason))
            warn_(folder, reason);
        else
            lister_.List(folder, onEntry);
    }
    TStdStr AsFolderPath(const TStdStr& folder) const override { return lister_.AsFolderPath(folder); }
    char Separator() const override { return lister_.Separator(); }

private:
    const IFolderLister& lister_;
    Warn warn_;
};

// One scan of one folder: Run walks it and hands each file to ScanFile. The counters, the distinct
// groups and the export batch gather state across files until Run writes the end of the output.
class CScan {
public:
    CScan(const SCliOptions& options, std::ostream& out, std::ostream& err, bool showProgress)
        : options_(options), out_(out), err_(err), showProgress_(showProgress), selection_(options)
    {
    }

    int Run()
    {
        // Requires at least one input; only the first is scanned.
        const TStdStr& folder = options_.inputs.front();
        if (GetPathKind(folder) != EPathKind::kFolder) {
            err_ << CliError(folder, "not a folder") << '\n';
            return kExitFailed;
        }
        // The export folder is made before any file is scanned, so if it cannot be created the
        // scan stops with no output at all.
        if (!options_.exportFolder.empty() && !MakeFolder(options_.exportFolder)) {
            err_ << CliError(options_.exportFolder, "folder cannot be created") << '\n';
            return kExitFailed;
        }
        if (options_.json)
            out_ << "[\n";
        const auto platformLister = CreatePlatformFolderLister();
        const CCheckedLister lister(*platformLister, [this](const TStdStr& path, const TStdStr& reason) {
            Warn(path, reason);
        });
        CFolderWalk walk(lister);
        // Each file found goes to ScanFile; paths handed to the last callback go to Warn and make
        // the exit status fail.
        walk.Run(
            folder, [this](const TStdStr& path) { ScanFile(path); }, {},
            [this](const TStdStr& path, const TStdStr& reason) { Warn(path, reason); });
        if (options_.distinct)
            WriteDistinct();
        if (options_.json)
            out_ << (filesListed_ || !distinctReports_.empty() ? "\n]\n" : "]\n");
        std::vector<TStdStr> failed;
        // Exports reach the disk only here, after all output; each target that could not be
        // written is warned about afterwards.
        batch_.Commit(&failed);
        // Ends the progress line that ScanFile rewrites with \r.
        if (showProgress_)
            err_ << '\n';
        for (const TStdStr& target : failed)
            Warn(target, "cannot be written");
        if (!options_.json) {
            out_ << filesScanned_ << " files scanned, " << groupsFound_ << " icon groups found";
            if (options_.distinct)
                out_ << ", " << distinct_.Count() << " distinct";
            out_ << '\n';
        }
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
        // A file that holds no icons is no error; one that cannot be read is.
        TStdStr reason;
        // Readability is checked only when the kind is none or an icon file and there is at most
        // one group; a file that fails then gets a warning and yields nothing.
        const bool unreadSource = report.kind == CFileIconInfo::SourceKind::kNone ||
                                  report.kind == CFileIconInfo::SourceKind::kIconFile;
        if (unreadSource && groups.Count() <= 1 && !CanReadFile(path, reason)) {
            Warn(path, reason);
            return;
        }
        CGroupHasher hasher;
        for (std::int32_t i = 0; i < groups.Count(); ++i) {
            const auto group = groups.Read(i);
            if (!selection_.Keeps(groups.Info(), i, *group))
                continue;
            // Counts every group the selection keeps, distinct copies included; the count also
            // serves as the identity passed to CDistinctGroups::Add.
            ++groupsFound_;
            if (options_.distinct) {
                KeepDistinct(groups.Info(), i, *group, hasher);
                continue;
            }
            report.groups.push_back(DescribeGroup(groups.Info(), i, *group, options_.json, &hasher));
            if (!options_.exportFolder.empty())
                Export(*group, report.groups.back().name);
        }
        if (groups.IsOverLimit())
            Warn(path, kOverLimitReason);
        // In distinct mode nothing is written per file; the reports wait in distinctReports_.
        if (!report.groups.empty() && !options_.distinct) {
            if (!options_.json)
                WriteFileText(out_, report);
            else {
                // filesListed_ is zero only before the first written object, so a comma precedes
                // each later one.
                out_ << (filesListed_ ? ",\n" : "");
                WriteFileJson(out_, report);
            }
            ++filesListed_;
        }
        // The \r returns to the start of the line, so the progress count is rewritten in place on
        // stderr.
        if (showProgress_)
            err_ << '\r' << filesScanned_ << " files scanned, " << groupsFound_ << " groups found" << std::flush;
    }

    // One line on stderr for an entry skipped for an error; the scan goes on and fails at the end.
    void Warn(const TStdStr& path, const TStdStr& reason)
    {
        // While progress shows, a line feed first leaves the progress line, which the message
        // would otherwise overwrite.
        err_ << (showProgress_ ? "\n" : "") << CliError(EscapeControls(path), reason) << '\n';
        status_ = kExitFailed;
    }

    // --distinct: the first group with its content is described (and exported) at once, a
    // later one only noted as its copy; all are written once the walk is over.
    void KeepDistinct(const CFileIconInfo& info, std::int32_t index, const CIconGroup& group, CGroupHasher& hasher)
    {
        const CGroupHash hash = hasher.Hash(group);
        const std::size_t known = distinct_.Count();
        // Add returns the index of the distinct group the hash belongs to; an index below the
        // count before the call means an earlier group. distinctReports_ grows in step with
        // distinct_, so that index also picks the report: with 3 known groups, a result of 1
        // records a copy under report 1.
        const std::size_t joined = distinct_.Add(static_cast<std::size_t>(groupsFound_), hash);
        if (joined < known) {
            distinctReports_[joined].others.push_back({info.GetPath(), index});
            return;
        }
        SDistinctReport report;
        report.first.file = info.GetPath();
        report.first.kind = info.GetSourceKind();
        report.first.groups.push_back(DescribeGroup(info, index, group, options_.json, &hasher));
        // Set here because DescribeGroup works out the hash only for JSON, and the text line shows
        // it too.
        report.first.groups.back().hash = hash;
        if (!options_.exportFolder.empty())
            Export(group, report.first.groups.back().name);
        distinctReports_.push_back(std::move(report));
    }

    // Runs after the walk, so each report already holds all its copies.
    void WriteDistinct()
    {
        for (std::size_t i = 0; i < distinctReports_.size(); ++i) {
            if (!options_.json) {
                WriteDistinctText(out_, distinctReports_[i]);
                continue;
            }
            out_ << (i ? ",\n" : "");
            WriteDistinctJson(out_, distinctReports_[i]);
        }
    }

    void Export(const CIconGroup& group, const TStdStr& name)
    {
        const SPngExportSink sink = BatchPngSink(batch_, options_.force, [this](const TStdStr& path, const TStdStr& why) {
            Warn(path, why);
        });
        if (options_.png) {
            ExportGroupPngs(group, name, options_.exportFolder, sink);
            return;
        }
        // The target comes from the safe name with .ico, checked against the names the sink has
        // already taken and --force.
        const TStdStr target =
            FreeExportPath(options_.exportFolder, SafeFileName(name), ".ico", sink.taken, options_.force);
        TStdStr reason;
        // A group the batch refuses is warned about, and the scan goes on.
        if (!batch_.Add(group, target, &reason)) {
            Warn(target, reason);
        }
    }

    const SCliOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    const bool showProgress_;
    // Becomes kExitFailed at the first Warn and never goes back.
    int status_ = kExitOk;
    CIcoFileBatch batch_;  // the exports, put on the disk together at the end
    std::size_t filesScanned_ = 0;
    // Files with at least one written record; decides the commas and the closing bracket.
    std::size_t filesListed_ = 0;
    std::size_t groupsFound_ = 0;
    const CGroupSelection selection_;
    CDistinctGroups distinct_;
    std::vector<SDistinctReport> distinctReports_;  // one per distinct group, in the order found
};

}  // namespace

int RunScan(const SCliOptions& options, std::ostream& out, std::ostream& err, bool showProgress)
{
    // A temporary CScan per call, so no state survives between scans.
    return CScan(options, out, err, showProgress).Run();
}

}  // namespace tw
