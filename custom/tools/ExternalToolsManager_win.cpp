/*
 * Keeps the program's external tools list together with its image list. The constructor puts the
 * generic picture at index 0, loads the list and notes a list file that was not read whole. It
 * then adds a picture for each runnable tool and registers the image list and a per-command
 * picture provider with the image registry. RebuildMenu and BuildBarButtons turn the list into
 * items and buttons whose command is kFirstCommand plus the tool's index. Run, CommandText and
 * ImageForCommand map such commands back to tools. The destructor leaves the registry and saves a
 * changed list, logging where that failed.
 */
#include "custom/tools/ExternalToolsManager_win.h"

#include <shellapi.h>
#include <shlobj.h>

#include "custom/languages/LanguageLink.h"
#include "custom/UserFolders_win.h"
#include "framework/core/FormatText.h"
#include "framework/core/Translation.h"
#include "framework/win/BitmapFile_win.h"
#include "framework/win/Handles.h"
#include "resources/resource.h"
#include "shell/frame/FrameImages.h"
#include "shell/log/DiagnosticLog.h"
#include "shell/ProgramLocation.h"

namespace tw {
namespace {

const COLORREF kTransparent = RGB(255, 0, 255);
const int kPictureSize = 16;

std::unique_ptr<CExternalToolsManager>& Program()
{
    // Made first, the image registry goes last: the manager takes its list out of it.
    CImageRegistry::Instance();
    static std::unique_ptr<CExternalToolsManager> manager;
    return manager;
}

}  // namespace

CExternalToolsManager& CExternalToolsManager::Instance()
{
    // Made on the first call with the default folders, and kept by the static owner until the
    // program ends.
    if (!Program())
        Program() = std::make_unique<CExternalToolsManager>(DefaultFolders());
    return *Program();
}

ToolFolders CExternalToolsManager::DefaultFolders()
{
    // Whether this folder can be written is checked once here and kept in the folders, where
    // SaveProblem reads it.
    const TStdStr config = ProgramLocation::Instance().ProgramFolder() + "config\\";
    return ToolFolders::Make(config, CurrentLanguageName(), userfolders::UserDataFolder("config"),
                             userfolders::IsFolderWritable(config));
}

CExternalToolsManager::CExternalToolsManager(const ToolFolders& folders)
    : folders_(folders),
      images_(ImageList_Create(kPictureSize, kPictureSize, ILC_COLOR24 | ILC_MASK, 3, 1))
{
    // The generic picture goes in while the image list is still empty, so it takes index 0.
    AddGenericPicture();
    LoadedTools loaded = LoadTools(folders_);
    // A non-empty unread_ names the list file that was not read whole; from then on it blocks
    // every save.
    unread_ = loaded.unread;
    list_ = ExternalToolList(std::move(loaded.tools));
    AddPictures();
    CImageRegistry& registry = CImageRegistry::Instance();
    registry.RegisterList(frame::images::kExternalTools, images_.Get(), false);
    registry.SetProvider(frame::images::kExternalTools, [this](UINT id) { return ImageForCommand(id); });
}

CExternalToolsManager::~CExternalToolsManager()
{
    CImageRegistry& registry = CImageRegistry::Instance();
    registry.RemoveProvider(frame::images::kExternalTools);
    // The registry's list is removed only while it is still this manager's image list.
    if (registry.List(frame::images::kExternalTools) == images_.Get())
        registry.RemoveList(frame::images::kExternalTools);
    // The user was told in the dialog; the log keeps where the list should have gone.
    if (!SaveIfModified()) {
        DiagnosticLog::Instance().WriteFormat(DiagnosticLog::kWarning, "The changed tools list was not saved to %1%\n",
                                              unread_.empty() ? folders_.SaveFolder() + tools::kListFile : unread_);
    }
}

void CExternalToolsManager::AddGenericPicture()
{
    // Image 0 is the generic tool picture of the shared command strip; something stands
    // there in any case, since every tool's picture is counted from 1.
    HIMAGELIST shared = CImageRegistry::Instance().List(frame::images::kCommandPictures);
    CImageListOwner loaded;
    // When the shared strip is not registered, it is loaded from the resources for this call only
    // and freed when loaded goes out of scope.
    if (!shared) {
        loaded.Reset(LoadMaskedImageList(IDB_COMMAND_PICTURES, kPictureSize));
        shared = loaded.Get();
    }
    CIconHandle icon(shared ? ImageList_GetIcon(shared, frame::images::kGenericTool, ILD_NORMAL) : nullptr);
    // The first image added gets index 0; if there is no icon or the add fails, the count is set
    // to 1 so that index 0 still exists, blank.
    if (icon && ImageList_AddIcon(images_.Get(), icon.Get()) == 0)
        return;
    ImageList_SetImageCount(images_.Get(), 1);
}

int CExternalToolsManager::AddBitmap(const TStdStr& name)
{
    // Folders are tried in PictureOrder, and the first file that loads as a bitmap gives the
    // picture; -1 when none loads or the add fails.
    for (const TStdStr& folder : folders_.PictureOrder()) {
        const TStdStr path = folder + name;
        CGdiObject bitmap(LoadBitmapFile(path, 0, 0, 0));
        if (!bitmap)
            continue;
        return ImageList_AddMasked(images_.Get(), static_cast<HBITMAP>(bitmap.Get()), kTransparent);
    }
    return -1;
}

int CExternalToolsManager::AddShellIcon(const TStdStr& path)
{
    if (path.empty())
        return -1;
    // Asked by file type: the file is not opened, so a program shows its type's icon.
    SHFILEINFOA info = {};
    if (!::SHGetFileInfoA(path.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                          SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES) ||
        !info.hIcon)
        return -1;
    CIconHandle icon(info.hIcon);
    return ImageList_AddIcon(images_.Get(), icon.Get());
}

void CExternalToolsManager::AddPictures()
{
    const ProgramPathEnvironment& env = SystemProgramPathEnvironment();
    // Only the tools the bar and the dialog show need a picture; a long list would
    // otherwise ask the shell once per tool at every start.
    for (std::size_t i = 0; i < list_.Count() && i < tools::kMaxRunnable; ++i) {
        ExternalTool& tool = list_.At(i);
        // A tool that names its own picture uses that bitmap, or -1 when it is not found, with no
        // fallback to the shell icon.
        if (!tool.icon.empty()) {
            tool.imageIndex = AddBitmap(tool.icon);
            continue;
        }
        TStdStr friendly;
        // Otherwise the picture is the shell's icon for the resolved program; an empty resolution
        // gives -1.
        tool.imageIndex = AddShellIcon(ResolveProgramPath(ToolCommand(tool), friendly, env));
    }
}

void CExternalToolsManager::ReplaceAll(const std::vector<ExternalTool>& edited)
{
    list_.ReplaceAll(edited);
}

bool CExternalToolsManager::SaveIfModified()
{
    if (!list_.Modified())
        return true;
    // The changed list stays only in memory, and false tells the caller it was not kept.
    if (!unread_.empty())
        return false;
    const TStdStr folder = folders_.SaveFolder();
    if (folder == folders_.user)
        userfolders::CreateFolders(folder);
    // On failure the modified flag stays set, so a later call tries again.
    if (!SaveTools(folder + tools::kListFile, list_.Tools()))
        return false;
    list_.ClearModified();
    return true;
}

TStdStr CExternalToolsManager::SaveProblem() const
{
    if (!unread_.empty())
        return FormatText(
            Translate("%1% could not be read whole, so it is not written over: changes made here last until Tarnwick ends."),
            unread_);
    const TStdStr folder = folders_.SaveFolder();
    // The user folder is checked now; for the program folder, the answer taken when the folders
    // were made is used.
    const bool writable = folder == folders_.user ? userfolders::IsFolderWritable(folder) : folders_.programWritable;
    if (writable)
        return TStdStr();
    // With no user folder, the message names only the program folder.
    if (folders_.user.empty())
        return FormatText(Translate("%1% cannot be written, so changes made here are not saved."), folders_.program);
    return FormatText(Translate("Neither %1% nor %2% can be written, so changes made here are not saved."),
                      folders_.program, folders_.user);
}

void CExternalToolsManager::RebuildMenu(HMENU submenu) const
{
    if (!submenu)
        return;
    // Everything is removed first, so repeated rebuilds never duplicate items.
    while (::GetMenuItemCount(submenu) > 0)
        ::DeleteMenu(submenu, 0, MF_BYPOSITION);
    ::AppendMenuA(submenu, MF_STRING, ID_TOOLS_MANAGE, Translate("Tools &Manager...").c_str());
    ::AppendMenuA(submenu, MF_SEPARATOR, 0, nullptr);
    const ProgramPathEnvironment& env = SystemProgramPathEnvironment();
    // Only the first 50 tools have commands of their own; further identifiers belong to
    // other commands.
    for (std::size_t i = 0; i < list_.Count() && i < tools::kMaxRunnable; ++i) {
        const TStdStr name = list_.DisplayName(i, env);
        // A tool without a display name gets no item, but later tools keep identifiers tied to
        // their positions: tool 3 is always kFirstCommand + 3, whatever comes before it.
        if (!name.empty())
            ::AppendMenuA(submenu, MF_STRING, tools::kFirstCommand + i, name.c_str());
    }
}

void CExternalToolsManager::BuildBarButtons(HWND bar) const
{
    if (!bar)
        return;
    ::SendMessageA(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.Get()));
    ::SendMessageA(bar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    while (::SendMessageA(bar, TB_BUTTONCOUNT, 0, 0) > 0)
        ::SendMessageA(bar, TB_DELETEBUTTON, 0, 0);
    std::vector<TBBUTTON> buttons;
    // The drop-down button always comes first and shows image 0, the generic picture.
    TBBUTTON dropDown = {};
    dropDown.iBitmap = 0;
    dropDown.idCommand = ID_TOOLS_DROPDOWN;
    dropDown.fsState = TBSTATE_ENABLED;
    dropDown.fsStyle = BTNS_WHOLEDROPDOWN;
    buttons.push_back(dropDown);
    const ProgramPathEnvironment& env = SystemProgramPathEnvironment();
    for (std::size_t i = 0; i < list_.Count() && i < tools::kMaxRunnable; ++i) {
        // A tool that cannot be started has no menu item; a button would be a blank that
        // does nothing.
        TStdStr program;
        list_.DisplayName(i, env, &program);
        if (program.empty())
            continue;
        TBBUTTON button = {};
        // A tool without a picture gets a button with no image rather than the generic one.
        button.iBitmap = list_.At(i).imageIndex >= 0 ? list_.At(i).imageIndex : I_IMAGENONE;
        button.idCommand = static_cast<int>(tools::kFirstCommand + i);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_BUTTON;
        buttons.push_back(button);
    }
    ::SendMessageA(bar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    ::SendMessageA(bar, TB_AUTOSIZE, 0, 0);
}

bool CExternalToolsManager::Run(UINT id, HWND owner) const
{
    const std::optional<ToolLaunch> launch =
        PrepareLaunch(list_, id, selectedFile_ ? selectedFile_() : TStdStr(), SystemProgramPathEnvironment());
    if (!launch)
        return false;
    // The shell's answer is not shown: a tool that fails to start says so itself.
    ::ShellExecuteA(owner, "open", launch->program.c_str(), launch->arguments.c_str(),
                    launch->folder.empty() ? nullptr : launch->folder.c_str(), SW_SHOWNORMAL);
    return true;
}

TStdStr CExternalToolsManager::CommandText(UINT id) const
{
    return list_.CommandText(id, SystemProgramPathEnvironment());
}

PictureId CExternalToolsManager::ImageForCommand(UINT id) const
{
    const int i = list_.IndexOfCommand(id);
    // A command that is no tool, or a tool without a picture, gets no picture; otherwise the
    // tool's index into this image list is used.
    if (i < 0 || list_.At(static_cast<std::size_t>(i)).imageIndex < 0)
        return kNoPicture;
    return MakePicture(frame::images::kExternalTools, static_cast<unsigned>(list_.At(static_cast<std::size_t>(i)).imageIndex));
}

}  // namespace tw
