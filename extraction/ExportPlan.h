// Where "Export All" puts every listed group, decided before anything is written. Each group
// gets its own name in the folder, and the same list always gets the same names: a second
// export into a folder meets exactly the files an earlier one wrote there. The user chooses
// once whether those are replaced or kept; kept ones send the new files to numbered names.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "framework/core/StdStr.h"

namespace tw {

enum class EExistingFiles { kReplace, kKeepBoth };

struct SExportFile {
    TStdStr path;
    bool replaces = false;  // a file of that name is there and is replaced
    bool numbered = false;  // the group's own name was taken: "<name> (2).ico"
};

// One file per base name (a group's label made safe, SafeFileName), in order. Two groups with
// one name are numbered whatever the folder holds; a name some file in the folder has is
// replaced or, with kKeepBoth, numbered on to the first free one. exists: whether anything
// is at a path (PathExists when empty). Names are compared without regard to letter case.
std::vector<SExportFile> PlanExportFiles(const TStdStr& folder, const std::vector<TStdStr>& bases,
                                         EExistingFiles existing, const TStdStr& extension = ".ico",
                                         const std::function<bool(const TStdStr&)>& exists = {});

// How many files of a plan replace one that is there.
std::size_t CountReplaced(const std::vector<SExportFile>& plan);

// What "Export All" did, for its closing message.
struct SExportCounts {
    unsigned written = 0;   // files saved, the two below included
    unsigned replaced = 0;  // of them, files that took the place of one of the same name
    unsigned numbered = 0;  // of them, files that got a numbered name
};

// The one message at the end of "Export All": how many files were written into folder (of
// how many, when the user cancelled: cancelledOf), how many of them replaced earlier files
// or got numbered names, and which could not be saved, each with its reason.
TStdStr ExportAllReport(const SExportCounts& counts, const TStdStr& folder, const std::vector<TStdStr>& failures,
                        unsigned cancelledOf = 0);
// The same for "Export All as PNG": PNG files and images. A cancelled one says how many of
// the cancelledOf listed icons were handled (handled) before it stopped.
TStdStr PngExportReport(unsigned written, const TStdStr& folder, const std::vector<TStdStr>& failures,
                        unsigned handled = 0, unsigned cancelledOf = 0);

// The question asked once before files of these names are replaced: how many there are and
// where.
TStdStr ReplaceQuestion(std::size_t existing, const TStdStr& folder);

}  // namespace tw
