// Folders the program may write to. Program Files is read-only for a normal user, so what
// the program changes at run time goes to a per-user folder when its own folder refuses.
#pragma once

#include "framework/core/StdStr.h"

namespace tw {
namespace userfolders {

// %APPDATA%\Vexmoor\Tarnwick\<sub>\ (not created); empty when there is no such folder.
TStdStr UserDataFolder(const TStdStr& sub);
// The user's temporary folder, ending with "\".
TStdStr TempFolder();
// Creates the folder and every missing parent; true when it exists afterwards.
bool CreateFolders(const TStdStr& folder);
// Whether a new file can be created in the folder (which is made if missing).
bool IsFolderWritable(const TStdStr& folder);

}  // namespace userfolders
}  // namespace tw
