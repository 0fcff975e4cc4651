/*
 * Plans export paths in two passes and words the closing messages. PlanExportFiles first numbers
 * duplicate names within the list itself. It then checks each planned path against the folder,
 * marking it as replacing or moving it to a free numbered name. A CNameSet collects every path
 * handed out, so no two files share a name. CountReplaced and the report functions read the
 * finished plan or the counts of a finished export.
 */
#include "extraction/ExportPlan.h"

#include <set>

#include "extraction/ExportNames.h"
#include "extraction/PathProbe.h"
#include "framework/core/FormatText.h"
#include "framework/core/Translation.h"
#include "icon_engine/PathParts.h"

namespace tw {
namespace {

// At most this many failures are listed by name; a folder that refuses every file would
// otherwise make a message taller than the screen.
constexpr std::size_t kListedFailures = 12;

// Set of paths keyed by LowerAsciiOf, so "Shell.ico" and "shell.ico" count as one name.
class CNameSet {
public:
    bool Has(const TStdStr& path) const { return names_.count(LowerAsciiOf(path)) != 0; }
    void Add(const TStdStr& path) { names_.insert(LowerAsciiOf(path)); }

private:
    std::set<TStdStr> names_;
};

// n below 2 gives the plain name. For example, prefix "out/", base "Shell", n 3 and ".ico" give
// "out/Shell (3).ico".
TStdStr NumberedPath(const TStdStr& prefix, const TStdStr& base, unsigned n, const TStdStr& extension)
{
    return prefix + base + (n < 2 ? TStdStr() : " (" + std::to_string(n) + ")") + extension;
}

}  // namespace

std::vector<SExportFile> PlanExportFiles(const TStdStr& folder, const std::vector<TStdStr>& bases,
                                         EExistingFiles existing, const TStdStr& extension,
                                         const std::function<bool(const TStdStr&)>& exists)
{
    // An empty exists falls back to PathExists. Tests pass their own function to stand in for a
    // folder.
    const std::function<bool(const TStdStr&)> there = exists ? exists : [](const TStdStr& path) {
        return PathExists(path);
    };
    const TStdStr prefix = FolderPrefix(folder);
    // First the names the list gives by itself, whatever the folder holds.
    std::vector<SExportFile> plan;
    CNameSet planned;
    // Each base takes the lowest n not yet planned. For example, bases {"a", "a", "A"} give
    // "a.ico", "a (2).ico" and "A (3).ico", since "A (2).ico" matches "a (2).ico" without regard
    // to case.
    for (const TStdStr& base : bases) {
        unsigned n = 1;
        while (planned.Has(NumberedPath(prefix, base, n, extension)))
            ++n;
        SExportFile file;
        file.path = NumberedPath(prefix, base, n, extension);
        file.numbered = n > 1;
        planned.Add(file.path);
        plan.push_back(file);
    }
    // Then the folder: a name that is there is replaced, or left to its file.
    for (std::size_t i = 0; i < plan.size(); ++i) {
        SExportFile& file = plan[i];
        if (!there(file.path))
            continue;
        // A replaced file keeps its path, including a number the first pass gave it.
        if (existing == EExistingFiles::kReplace) {
            file.replaces = true;
            continue;
        }
        // The search skips names already planned and names on disk. Every path checked while
        // planning stays in planned, so later files cannot take it. For example, with "a.ico" on
        // disk and "a (2).ico" planned, the first file moves to "a (3).ico".
        unsigned n = 2;
        while (planned.Has(NumberedPath(prefix, bases[i], n, extension)) ||
               there(NumberedPath(prefix, bases[i], n, extension)))
            ++n;
        file.path = NumberedPath(prefix, bases[i], n, extension);
        file.numbered = true;
        planned.Add(file.path);
    }
    return plan;
}

// Number of plan entries whose replaces flag is set.
std::size_t CountReplaced(const std::vector<SExportFile>& plan)
{
    std::size_t count = 0;
    for (const SExportFile& file : plan)
        count += file.replaces ? 1 : 0;
    return count;
}

namespace {

// The failures after the summary, listed up to kListedFailures.
TStdStr WithFailures(TStdStr text, const TStdStr& notSaved, const std::vector<TStdStr>& failures)
{
    // Without failures the text is returned unchanged. With 13 failures, 12 are listed, followed
    // by "... and 1 more."
    if (failures.empty())
        return text;
    text += "\n\n" + notSaved;
    for (std::size_t i = 0; i < failures.size() && i < kListedFailures; ++i)
        text += "\n" + failures[i];
    if (failures.size() > kListedFailures)
        text += "\n" + FormatText(Translate("... and %1% more."),
                                  static_cast<unsigned>(failures.size() - kListedFailures));
    return text;
}

}  // namespace

TStdStr ExportAllReport(const SExportCounts& counts, const TStdStr& folder, const std::vector<TStdStr>& failures,
                        unsigned cancelledOf)
{
    // A non-zero cancelledOf selects the cancelled wording, which also gives the total.
    TStdStr text = cancelledOf ? FormatText(Translate("Cancelled: %1% of %2% icon file(s) saved in %3%."),
                                            counts.written, cancelledOf, folder)
                               : FormatText(Translate("%1% icon file(s) saved in %2%."), counts.written, folder);
    // The replaced and numbered lines appear only when their counts are non-zero.
    if (counts.replaced > 0)
        text += "\n" + FormatText(Translate("%1% of them replaced files of the same name."), counts.replaced);
    if (counts.numbered > 0)
        text += "\n" + FormatText(Translate("%1% of them got numbered names."), counts.numbered);
    return WithFailures(text, FormatText(Translate("%1% icon(s) could not be saved:"), static_cast<unsigned>(failures.size())),
                        failures);
}

TStdStr PngExportReport(unsigned written, const TStdStr& folder, const std::vector<TStdStr>& failures,
                        unsigned handled, unsigned cancelledOf)
{
    // handled counts icons and written counts PNG files, so the two may differ.
    const TStdStr text =
        cancelledOf ? FormatText(Translate("Cancelled after %1% of %2% icon(s): %3% PNG file(s) saved in %4%."),
                                 handled, cancelledOf, written, folder)
                    : FormatText(Translate("%1% PNG file(s) saved in %2%."), written, folder);
    return WithFailures(text,
                        FormatText(Translate("%1% image(s) could not be saved:"), static_cast<unsigned>(failures.size())),
                        failures);
}

TStdStr ReplaceQuestion(std::size_t existing, const TStdStr& folder)
{
    // Keep Both gives the new files numbered names; the question says so before the choice.
    return FormatText(Translate("%1% file(s) in %2% have the names of the icons to be saved.\n\nReplace them, or keep both and give the new files numbered names?"),
                      static_cast<unsigned>(existing), folder);
}

}  // namespace tw
