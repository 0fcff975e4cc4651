#include "extraction/IconExport_win.h"

#include <commdlg.h>
#include <shlobj.h>

#include "extraction/ExportNames.h"
#include "extraction/ShellItemPath_win.h"
#include "framework/core/Translation.h"
#include "icon_engine/IcoFile.h"
#include "icon_engine/PathParts.h"
#include "framework/core/FormatText.h"
#include "shell/ProgramLocation.h"
#include "shell/ZI3RException.h"

namespace tw {
namespace {

// At most this many failures are listed by name; a folder that refuses every file would
// otherwise make a message taller than the screen.
constexpr std::size_t kListedFailures = 12;

bool HasReadableImage(const CIconGroup* group)
{
    if (!group)
        return false;
    for (std::uint32_t i = 0; i < group->GetImageCount(); ++i) {
        if (!group->GetImage(i).IsEmpty())
            return true;
    }
    return false;
}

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

bool AskExportPath(HWND owner, const TStdStr& label, TStdStr& path)
{
    TStdStr filter = Translate("Icons (*.ico)");
    filter += '\0';
    filter += "*.ico";
    filter += '\0';
    filter += '\0';
    char file[MAX_PATH] = {};
    ::lstrcpynA(file, (SafeFileName(label) + ".ico").c_str(), sizeof(file));
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof(file);
    dialog.lpstrDefExt = "ico";
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_ENABLESIZING;
    if (!::GetSaveFileNameA(&dialog))
        return false;
    path = file;
    return true;
}

namespace {

int CALLBACK SelectInitialFolder(HWND dialog, UINT message, LPARAM, LPARAM initial)
{
    if (message == BFFM_INITIALIZED && initial)
        ::SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, initial);
    return 0;
}

}  // namespace

bool AskExportFolder(HWND owner, const TStdStr& initial, TStdStr& folder)
{
    const TStdStr title = Translate("Choose the folder to save every listed icon in:");
    char name[MAX_PATH] = {};
    BROWSEINFOA browse = {};
    browse.hwndOwner = owner;
    browse.pszDisplayName = name;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    browse.lpfn = SelectInitialFolder;
    browse.lParam = initial.empty() ? 0 : reinterpret_cast<LPARAM>(initial.c_str());
    const CItemIdList chosen(::SHBrowseForFolderA(&browse));
    folder = PathOfIdList(chosen.Get());
    return !folder.empty();
}

namespace {

// The group is read first: a source that changed or vanished since it was listed must not
// leave an empty icon file behind, nor replace a good one. write puts it at the target.
template <typename Write>
TStdStr WriteGroup(const CGroupSource& source, std::int32_t index, const TStdStr& target, Write write)
{
    const std::unique_ptr<CIconGroup> group = source.Read(index);
    if (!HasReadableImage(group.get()))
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

void ShowExportMessage(HWND owner, const TStdStr& text, bool failure)
{
    ::MessageBoxA(owner, text.c_str(), ProgramLocation::Instance().ProgramName().c_str(),
                  MB_OK | (failure ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
}

TStdStr ExportAllReport(unsigned written, const TStdStr& folder, const std::vector<TStdStr>& failures,
                        unsigned cancelledOf)
{
    TStdStr text = cancelledOf ? FormatText(Translate("Cancelled: %1% of %2% icon file(s) saved in %3%."), written,
                                            cancelledOf, folder)
                               : FormatText(Translate("%1% icon file(s) saved in %2%."), written, folder);
    if (failures.empty())
        return text;
    text += "\n\n";
    text += FormatText(Translate("%1% icon(s) could not be saved:"), static_cast<unsigned>(failures.size()));
    for (std::size_t i = 0; i < failures.size() && i < kListedFailures; ++i)
        text += "\n" + failures[i];
    if (failures.size() > kListedFailures)
        text += "\n" + FormatText(Translate("... and %1% more."),
                                  static_cast<unsigned>(failures.size() - kListedFailures));
    return text;
}

}  // namespace tw
