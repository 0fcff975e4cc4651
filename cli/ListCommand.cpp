// tarnwick-cli list [--json] [--cursors] [--name TEXT] [--size N] FILE...
#include "cli/CliApp.h"
#include "cli/CliCommands.h"
#include "cli/CliPlatform.h"
#include "cli/FileGroups.h"
#include "cli/GroupSelection.h"
#include "cli/IconReport.h"

namespace tw {

// Returns kExitFailed if any input could not be read, yielded no icon groups or was over the
// limit; every other input is still reported.
int RunList(const SCliOptions& options, std::ostream& out, std::ostream& err)
{
    int status = kExitOk;
    const CGroupSelection selection(options);
    if (options.json)
        out << "[\n";
    bool first = true;
    for (const TStdStr& path : options.inputs) {
        SFileReport report;
        report.file = path;
        TStdStr reason;
        // A file that fails this check, or YieldsIconGroups below, is reported on err with its
        // reason and gets no text record.
        bool listed = CanReadFile(path, reason);
        if (listed) {
            const CFileGroups groups(path, options.cursors ? EGroupKind::kCursor : EGroupKind::kIcon);
            report.kind = groups.Info().GetSourceKind();
            listed = YieldsIconGroups(groups, reason);
            // One hasher is shared by every group of this file and goes away with it.
            CGroupHasher hasher;
            for (std::int32_t i = 0; listed && i < groups.Count(); ++i) {
                const auto group = groups.Read(i);
                if (selection.Keeps(groups.Info(), i, *group))
                    report.groups.push_back(DescribeGroup(groups.Info(), i, *group, options.json, &hasher));
            }
            // What was read is listed; the file still counts as damaged.
            if (listed && groups.IsOverLimit()) {
                err << CliError(path, kOverLimitReason) << '\n';
                status = kExitFailed;
            }
        }
        if (!listed) {
            err << CliError(EscapeControls(path), reason) << '\n';
            status = kExitFailed;
        }
        // JSON keeps one object per input, even for an unlisted one, whose groups then stay empty;
        // text shows listed files only.
        if (options.json) {
            out << (first ? "" : ",\n");
            WriteFileJson(out, report);
        } else if (listed) {
            WriteFileText(out, report);
        }
        // Set after each input, so every JSON object but the first is preceded by a comma.
        first = false;
    }
    if (options.json)
        out << "\n]\n";
    return status;
}

}  // namespace tw
