#include "extraction/IconExport_win.h"

#include <commdlg.h>
#include <shlobj.h>

#include "extraction/ExportNames.h"
#include "extraction/ShellItemPath_win.h"
#include "framework/core/Translation.h"
#include "icon_engine/IcoFile.h"
#include "icon_engine/PathParts.h"
#include "icon_engine/png/PngFile.h"
#include "framework/core/FormatText.h"
#include "framework/win/ChoiceBox.h"
#include "shell/ProgramLocation.h"
#include "shell/ZI3RException.h"
#include "shell/settings/SettingsStore.h"

namespace tw {
namespace {

// A read-only file or a folder in the target's place is refused before anything is
// written: the writer replaces the target by a move, which some file systems allow over a
// read-only file, and the user marked that file so that it stays.
DWORD TargetRefusal(const TStdStr& target)
{
    const DWORD attributes = ::GetFileAttributesA(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return ERROR_SUCCESS;
    return (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

TStdStr FileErrorText(DWORD code, const TStdStr& target)
{
    return ZI3RFileException(ZI3RFileException::CauseFromOsError(code), static_cast<int>(code), target).ErrorMessage();
}

// The writer says only that it failed. Asking the file system the questions it asked, in
// its order, without changing anything, gives the system's reason: the target itself (a
// file another program holds), then its folder (missing, not writable), then the room left
// on the drive.
DWORD WriteFailureCode(const TStdStr& target, std::size_t bytes)
{
    if (::GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
        HANDLE file = ::CreateFileA(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return ::GetLastError();
        ::CloseHandle(file);
    }
    const TStdStr folder = FolderOf(target);
    char probe[MAX_PATH] = {};
    if (!::GetTempFileNameA(folder.empty() ? "." : folder.c_str(), "~tw", 0, probe))
        return ::GetLastError();
    ::DeleteFileA(probe);
    ULARGE_INTEGER available = {};
    if (::GetDiskFreeSpaceExA(folder.empty() ? nullptr : folder.c_str(), &available, nullptr, nullptr) &&
        available.QuadPart < bytes)
        return ERROR_DISK_FULL;
    return ERROR_GEN_FAILURE;
}

}  // namespace

TStdStr LastExportFolder()
{
    SettingsStore* store = SettingsStore::Instance();
    return store ? store->GetString(settings::kSettings, settings::kExportFolder, "") : TStdStr();
}

void RememberExportFolder(const TStdStr& folder)
{
    if (SettingsStore* store = SettingsStore::Instance())
        store->SetString(settings::kSettings, settings::kExportFolder, folder.c_str());
}

namespace {

// The save dialog with one filter, proposing name + "." + extension in the folder the user
// last exported to.
bool AskSavePath(HWND owner, const TStdStr& filterText, const TStdStr& name, const char* extension, TStdStr& path)
{
    const TStdStr folder = LastExportFolder();
    TStdStr filter = filterText;
    filter += '\0';
    filter += TStdStr("*.") + extension;
    filter += '\0';
    filter += '\0';
    char file[MAX_PATH] = {};
    ::lstrcpynA(file, (SafeFileName(name) + "." + extension).c_str(), sizeof(file));
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof(file);
    dialog.lpstrDefExt = extension;
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_ENABLESIZING;
    if (!::GetSaveFileNameA(&dialog))
        return false;
    path = file;
    return true;
}

}  // namespace

bool AskExportPath(HWND owner, const TStdStr& label, TStdStr& path)
{
    return AskSavePath(owner, Translate("Icons (*.ico)"), label, "ico", path);
}

bool AskPngPath(HWND owner, const TStdStr& name, TStdStr& path)
{
    return AskSavePath(owner, Translate("PNG images (*.png)"), name, "png", path);
}

namespace {

int CALLBACK SelectInitialFolder(HWND dialog, UINT message, LPARAM, LPARAM initial)
{
    if (message == BFFM_INITIALIZED && initial)
        ::SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, initial);
    return 0;
}

}  // namespace

bool AskExportFolder(HWND owner, const TStdStr& initial, TStdStr& folder, bool images)
{
    TStdStr title = Translate("Choose the folder to save every listed icon in:");
    if (images)
        title = Translate("Choose the folder to save every image of every listed icon in:");
    char name[MAX_PATH] = {};
    BROWSEINFOA browse = {};
    browse.hwndOwner = owner;
    browse.pszDisplayName = name;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
    browse.lpfn = SelectInitialFolder;
    browse.lParam = initial.empty() ? 0 : reinterpret_cast<LPARAM>(initial.c_str());
    const CItemIdList chosen(::SHBrowseForFolderA(&browse));
    folder = PathOfIdList(chosen.Get());
    return !folder.empty();
}

bool AskReplaceExisting(HWND owner, std::size_t existing, const TStdStr& folder, EExistingFiles& choice)
{
    switch (ShowChoiceBox(owner, ReplaceQuestion(existing, folder), ProgramLocation::Instance().ProgramName(),
                          Translate("&Replace"), Translate("&Keep Both"))) {
    case IDYES:
        choice = EExistingFiles::kReplace;
        return true;
    case IDNO:
        choice = EExistingFiles::kKeepBoth;
        return true;
    default:
        return false;
    }
}

namespace {

// The group is read first: a source that changed or vanished since it was listed must not
// leave an empty icon file behind, nor replace a good one. write puts it at the target.
template <typename Write>
TStdStr WriteGroup(const CGroupSource& source, std::int32_t index, const TStdStr& target, Write write)
{
    const std::unique_ptr<CIconGroup> group = source.Read(index);
    if (source.IsOverLimit())
        return FormatText(Translate("%1% holds more icon data than one file may."), source.Info().GetPath());
    // The writer's own test: a slot too short for an image header counts as unreadable here
    // too, or the failure would be blamed on the target.
    if (!HasReadableImage(*group))
        return FormatText(Translate("The icon group could not be read from %1%."), source.Info().GetPath());
    if (const DWORD refusal = TargetRefusal(target))
        return FileErrorText(refusal, target);
    if (write(*group))
        return TStdStr();
    return FileErrorText(WriteFailureCode(target, BuildIcoFile(*group).size()), target);
}

}  // namespace

TStdStr ExportGroupTo(const CGroupSource& source, std::int32_t index, const TStdStr& target)
{
    return WriteGroup(source, index, target, [&](const CIconGroup& group) { return WriteIcoFile(group, target); });
}

TStdStr AddGroupToBatch(CIcoFileBatch& batch, const CGroupSource& source, std::int32_t index, const TStdStr& target)
{
    return WriteGroup(source, index, target, [&](const CIconGroup& group) { return batch.Add(group, target); });
}

TStdStr WriteFailureText(const TStdStr& target)
{
    return FileErrorText(WriteFailureCode(target, 0), target);
}

TStdStr SavePngTo(const std::vector<std::uint8_t>& png, const TStdStr& target)
{
    if (const DWORD refusal = TargetRefusal(target))
        return FileErrorText(refusal, target);
    if (WriteFileReplacing(png, target))
        return TStdStr();
    return FileErrorText(WriteFailureCode(target, png.size()), target);
}

TStdStr SaveImageTo(const CIconImage& image, const TStdStr& target)
{
    std::vector<std::uint8_t> png;
    if (!BuildPngFile(image, png))
        return Translate("The image is damaged or in a form that cannot be saved as PNG.");
    return SavePngTo(png, target);
}

void ShowExportMessage(HWND owner, const TStdStr& text, bool failure)
{
    ::MessageBoxA(owner, text.c_str(), ProgramLocation::Instance().ProgramName().c_str(),
                  MB_OK | (failure ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
}

}  // namespace tw
