// Why a file gave the icon view nothing. No message box interrupts the user on this road;
// the reason waits in the status bar's first pane until the next prompt replaces it. The
// reason names the file by its name alone: the path pane beside it shows the whole path,
// and a path in front would fill the first pane before the reason begins.
#include "shell/frame/FrameExtraction.h"

#include <windows.h>

#include "framework/core/FormatText.h"
#include "framework/core/Translation.h"
#include "icon_engine/FileIconInfo.h"
#include "icon_engine/PathParts.h"
#include "shell/ZI3RException.h"

namespace tw {
namespace {

const DWORD kNoSuchDevice = 433;  // ERROR_NO_SUCH_DEVICE

}  // namespace

TStdStr ExtractionFailureText(const TStdStr& path)
{
    // A folder chosen in the explorer is no failure worth a word.
    DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return TStdStr();
    const TStdStr name = FileNameOf(path);
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = ::GetLastError();
        // A socket or a device seen through the file system: the system has no text for it.
        if (error == kNoSuchDevice)
            return FormatText(Translate("%1% is not a regular file."), name);
        return ZI3RFileException(ZI3RFileException::CauseFromOsError(error), static_cast<int>(error), name)
            .ErrorMessage();
    }
    ::CloseHandle(file);
    const CFileIconInfo info(path);
    switch (info.GetSourceKind()) {
    case CFileIconInfo::SourceKind::kModule:
    case CFileIconInfo::SourceKind::kNeLibrary:
        return FormatText(Translate("%1% holds no icons."), name);
    default:
        if (info.GetLoadStatus() == ReadStatus::kIoError)
            return ZI3RFileException(ZI3RFileException::kHardIo, 0, name).ErrorMessage();
        return FormatText(Translate("%1% is not a module, 16-bit library or icon file."), name);
    }
}

}  // namespace tw
