// Saving icon groups as .ico files from the program: the save dialog, the folder picker of
// "Export All", and the write itself, which says why it failed instead of staying silent.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "framework/core/StdStr.h"
#include "extraction/ExportPlan.h"
#include "extraction/GroupSource.h"
#include "icon_engine/IcoFile.h"

namespace tw {

// The folder the user last saved icons in, kept in the settings ("" before the first export);
// the save dialog and the folder picker of "Export All" open there.
TStdStr LastExportFolder();
void RememberExportFolder(const TStdStr& folder);

// The save dialog: filter "Icons (*.ico)", default extension "ico", the overwrite question,
// opened in the last export folder.
// The proposed name is the group's label made safe for a file name, with ".ico" already on
// it: a label such as "shell32.dll - 3" has a dot, and the dialog adds the default extension
// only to names without one. False when the user cancels.
bool AskExportPath(HWND owner, const TStdStr& label, TStdStr& path);
// The same for one image as a PNG file: filter "PNG images (*.png)", the name proposed is
// the group's label with the image's size (PngImageBaseName).
bool AskPngPath(HWND owner, const TStdStr& name, TStdStr& path);

// The folder for "Export All" (images: "Export All as PNG"), with a field to type it in,
// opened at initial when there is one; false when the user cancels or picks no file-system
// folder.
bool AskExportFolder(HWND owner, const TStdStr& initial, TStdStr& folder, bool images = false);

// Asked once when files of the names "Export All" gives are in the folder already: Replace,
// Keep Both (the new files get numbered names) or Cancel. False for Cancel.
bool AskReplaceExisting(HWND owner, std::size_t existing, const TStdStr& folder, EExistingFiles& choice);

// Reads group index of source again and writes it to target, replacing a file there only
// once the new one is complete; a read-only file there is never replaced. Empty on
// success; otherwise the message for the user, naming the target and the reason, or the
// source when the group can no longer be read (the file changed or vanished, none of the
// group's images is left, or the file holds more icon data than one file may).
TStdStr ExportGroupTo(const CGroupSource& source, std::int32_t index, const TStdStr& target);

// Writes image as a PNG file to target, as ExportGroupTo writes a group: empty on success,
// otherwise the message for the user.
TStdStr SaveImageTo(const CIconImage& image, const TStdStr& target);
// Writes a PNG file built already (the images of "Export All as PNG").
TStdStr SavePngTo(const std::vector<std::uint8_t>& png, const TStdStr& target);
// ExportGroupTo for a batch of files written together: the group joins batch under target.
TStdStr AddGroupToBatch(CIcoFileBatch& batch, const CGroupSource& source, std::int32_t index, const TStdStr& target);
// The message for a file that could not be put in place at target.
TStdStr WriteFailureText(const TStdStr& target);

// A message box owned by owner, with the program's name as caption.
void ShowExportMessage(HWND owner, const TStdStr& text, bool failure);

}  // namespace tw
