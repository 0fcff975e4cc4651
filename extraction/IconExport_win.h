// Saving icon groups as .ico files from the program: the save dialog, the folder picker of
// "Export All", and the write itself, which says why it failed instead of staying silent.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "framework/core/StdStr.h"
#include "extraction/GroupSource.h"
#include "icon_engine/IcoFile.h"

namespace tw {

// The save dialog: filter "Icons (*.ico)", default extension "ico", the overwrite
// question.
// The proposed name is the group's label made safe for a file name, with ".ico" already on
// it: a label such as "shell32.dll - 3" has a dot, and the dialog adds the default extension
// only to names without one. False when the user cancels.
bool AskExportPath(HWND owner, const TStdStr& label, TStdStr& path);

// The folder for "Export All", opened at initial when there is one; false when the user
// cancels or picks no file-system folder.
bool AskExportFolder(HWND owner, const TStdStr& initial, TStdStr& folder);

// Reads group index of source again and writes it to target, replacing a file there only
// once the new one is complete; a read-only file there is never replaced. Empty on
// success; otherwise the message for the user, naming the target and the reason, or the
// source when the group can no longer be read (the file changed or vanished, or none of
// the group's images is left).
TStdStr ExportGroupTo(const CGroupSource& source, std::int32_t index, const TStdStr& target);

// ExportGroupTo for a batch of files written together: the group joins batch under target.
TStdStr AddGroupToBatch(CIcoFileBatch& batch, const CGroupSource& source, std::int32_t index, const TStdStr& target);
// The message for a file that could not be put in place at target.
TStdStr WriteFailureText(const TStdStr& target);

// A message box owned by owner, with the program's name as caption.
void ShowExportMessage(HWND owner, const TStdStr& text, bool failure);

// The one message at the end of "Export All": how many files were written into folder (of
// how many, when the user cancelled) and which could not be, each with its reason.
TStdStr ExportAllReport(unsigned written, const TStdStr& folder, const std::vector<TStdStr>& failures,
                        unsigned cancelledOf = 0);

}  // namespace tw
