/*
 * Runs the update check across two threads. The frame's thread starts a worker, either silently or
 * through the progress dialog, which posts the start message back to the frame. The worker
 * downloads the info file, checks that it is an update file, stores any failure text under
 * failureLock_ and posts the result message. The frame's thread then reads the file, compares
 * versions, shows the New Version dialog or a message, and may fetch and install a newer language
 * file. Once Shutdown sets frameGone_, later program messages and texts are ignored.
 */
#include "custom/update/UpdateCheck_win.h"

#include <memory>
#include <vector>

#include "custom/update/Download_win.h"
#include "custom/ini/IniFile.h"
#include "custom/languages/LanguageFileCheck.h"
#include "custom/languages/LanguageLink.h"
#include "custom/UserFolders_win.h"
#include "framework/core/Translation.h"
#include "resources/resource.h"
#include "shell/frame/FrameLinks.h"
#include "shell/log/DiagnosticLog.h"
#include "shell/frame/MainFrame.h"
#include "shell/log/ProgramLog_win.h"
#include "shell/settings/SettingsStore.h"
#include "shell/ShowMessage_win.h"

namespace tw {
namespace {

// Reports to the progress dialog in interactive mode; stops on Cancel or at shutdown.
class CWorkerProgress : public IDownloadProgress {
public:
    // Holds references, so the link and the worker must outlive it; interactive decides whether
    // reports go out and whether the dialog's Cancel counts.
    CWorkerProgress(CUpdateProgressLink& link, const WorkerThread& worker, bool interactive)
        : link_(link), worker_(worker), interactive_(interactive)
    {
    }
    // Forwards figures only when a dialog follows this check; a silent check reports nothing.
    void Progress(const TStdStr& status, const TStdStr& progress, int percent) override
    {
        if (interactive_)
            link_.Report(status, progress, percent);
    }
    // A stop request on the worker, as at shutdown, cancels either kind of check; the dialog's
    // Cancel counts only for an interactive one.
    bool ShouldCancel() override { return worker_.StopRequested() || (interactive_ && link_.Cancelled()); }

private:
    CUpdateProgressLink& link_;
    const WorkerThread& worker_;
    bool interactive_;
};

// Replaces the target if it exists and returns only once the move is written through to disk;
// false when Windows refuses the move.
bool MoveOver(const TStdStr& from, const TStdStr& to)
{
    return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

CUpdateChecker::CUpdateChecker(CMainFrame& frame) : frame_(frame) {}

// Shutdown comes first, so the download sees a stop request and the dialog is let go before the
// worker is stopped.
CUpdateChecker::~CUpdateChecker()
{
    Shutdown();
    worker_.Stop();
}

// Reads the FileVersion string from the running executable's version resource and turns it into
// the short form.
TStdStr CUpdateChecker::OwnVersion()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    DWORD size = ::GetFileVersionInfoSizeA(path, &ignored);
    std::vector<char> data(size);
    char* text = nullptr;
    UINT length = 0;
    // Any failed step, or a zero size, falls back to the fixed text; "1, 9, 0, 100" becomes
    // "v1.90".
    if (size == 0 || !::GetFileVersionInfoA(path, 0, size, data.data()) ||
        !::VerQueryValueA(data.data(), "\\StringFileInfo\\040904b0\\FileVersion", reinterpret_cast<void**>(&text),
                          &length) ||
        !text)
        return update::VersionFromFileVersion("1, 9, 0, 100");  // this build's, as in version.rc
    // strnlen keeps the copy within the length the resource reports, even when no terminator lies
    // inside it.
    return update::VersionFromFileVersion(TStdStr(text, strnlen(text, length)));
}

// The store may not exist yet; then, as with an empty setting, the product page followed by the
// info file name is used.
TStdStr CUpdateChecker::UpdateAddress()
{
    SettingsStore* store = SettingsStore::Instance();
    TStdStr address = store ? store->GetString(settings::kSettings, settings::kUpdateUrl, "") : TStdStr();
    return address.empty() ? TStdStr(links::kProductPage) + update::kInfoFile : address;
}

TStdStr CUpdateChecker::InfoFilePath()
{
    return userfolders::TempFolder() + update::kInfoFile;
}

// Once the frame has gone nothing is shown; a sink set by tests takes the text instead of a
// message box.
void CUpdateChecker::Say(const TStdStr& text)
{
    if (frameGone_)
        return;
    if (messages_)
        messages_(text);
    else
        ShowMessageText(MB_OK | MB_ICONINFORMATION, text);
}

// Reap comes first; after it, a worker that is still running makes the menu command do nothing.
void CUpdateChecker::CheckFromMenu()
{
    worker_.Reap();
    if (worker_.IsRunning())
        return;
    // OnProgramMessage reads this when the dialog posts the start message, which happens while
    // DoModal below is running.
    interactive_ = true;
    progress_.Reset();
    // The frame is marked busy, and its commands are refreshed, for as long as the modal dialog is
    // open.
    CFrameCore::CBusyMark busy(frame_);
    frame_.UpdateCommandStates();
    // The dialog is owned by the active window when there is one, otherwise by the frame.
    HWND active = ::GetActiveWindow();
    CUpdateProgressDialog dialog(progress_, frame_.Hwnd(), kStartMessage);
    dialog.DoModal(active ? active : frame_.Hwnd());
    // The dialog started the worker; a later start (the program's next) is silent again.
    interactive_ = false;
}

// After Shutdown every message is dropped. For the result message, a nonzero wParam means
// interactive and an lParam of 0 means success.
LRESULT CUpdateChecker::OnProgramMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (frameGone_)
        return 0;
    if (msg == kStartMessage)
        StartWorker(interactive_);
    else if (msg == kResultMessage)
        OnResult(wParam != 0, lParam == 0);
    return 0;
}

// The menu command is disabled before the thread starts and enabled again only if the thread
// cannot start; otherwise OnResult enables it.
void CUpdateChecker::StartWorker(bool interactive)
{
    worker_.Reap();
    if (worker_.IsRunning())
        return;
    frame_.CommandStates().Enable(ID_HELP_CHECK_UPDATE, false);
    if (!worker_.Start([this, interactive] { Download(interactive); }))
        frame_.CommandStates().Enable(ID_HELP_CHECK_UPDATE, true);
}

void CUpdateChecker::Download(bool interactive)
{
    // On the worker thread: only the download, the check of what came, and messages
    // posted to the windows; whatever is shown is shown by the frame's thread.
    CWorkerProgress progress(progress_, worker_, interactive);
    // OnResult reads the file back from this same temporary path on the frame's thread, so it must
    // stay there on success.
    const TStdStr path = InfoFilePath();
    const TStdStr address = UpdateAddress();
    TStdStr failure;
    bool ok = DownloadFile(address, path, update::kMaxInfoFileBytes, &progress, &failure);
    if (ok) {
        IniFile file;
        // A download that is not an INI file with a valid main version counts as failed.
        ok = file.Open(path) && update::IsUpdateFile(file);
        if (!ok)
            failure = "it is not an update file";
    }
    // On failure the file is removed, so OnResult never reads a partial or foreign file.
    if (!ok)
        ::DeleteFileA(path.c_str());
    {
        // LogFailure reads failure_ and cancelled_ on the frame's thread under the same lock. The
        // failure text is the address, a colon and the reason.
        std::lock_guard<std::mutex> hold(failureLock_);
        failure_ = ok ? TStdStr() : address + ": " + failure;
        // This is asked after the download ended, so a failure counts as cancelled when a Cancel
        // or stop request arrived at any point before this line.
        cancelled_ = !ok && progress.ShouldCancel();
    }
    // Lets the progress dialog close itself when the finished message arrives.
    if (interactive)
        progress_.Finish();
    // After a stop request no result is posted, so nothing reaches a frame that is going away.
    if (!worker_.StopRequested())
        ::PostMessageA(frame_.Hwnd(), kResultMessage, interactive ? 1 : 0, ok ? 0 : 1);
}

// Runs on the frame's thread for each posted result. It counts the result for tests and enables
// the menu command again.
void CUpdateChecker::OnResult(bool interactive, bool succeeded)
{
    ++resultsHandled_;
    worker_.Reap();
    frame_.CommandStates().Enable(ID_HELP_CHECK_UPDATE, true);
    if (!succeeded) {
        // Failures are always logged; the message appears only when the user asked for the check.
        LogFailure();
        if (interactive)
            Say(FormatText(Translate("Can't connect to %1%.\nPlease check for new version of Tarnwick again in the future."),
                           links::kProductPage));
        return;
    }
    const TStdStr path = InfoFilePath();
    update::UpdateInfo info;
    {
        IniFile file;
        // When the downloaded file cannot be opened, nothing is shown and the file stays where it
        // is.
        if (!file.Open(path))
            return;
        info = update::ReadUpdateInfo(file, OwnVersion(), links::kProductPage, CurrentLanguageName());
    }
    ::DeleteFileA(path.c_str());
    // Used for the log: the remote version, then the program's own, e.g. "v1.91, this is v1.90".
    const TStdStr versions = info.version + ", this is " + OwnVersion();
    // A newer program goes straight to the dialog; the language file is looked at only when the
    // program is up to date.
    if (update::IsNewer(OwnVersion(), info.version)) {
        LogUpdateCheck(DiagnosticLog::Instance(), UpdateCheckOutcome::kNewer, versions);
        ShowNewVersion(info, interactive);
        return;
    }
    LogUpdateCheck(DiagnosticLog::Instance(), UpdateCheckOutcome::kUpToDate, versions);
    UpdateLanguage(info);
    if (interactive)
        Say(Translate("You already have the latest version of Tarnwick.\nPlease check for new version of Tarnwick again "
                      "in the future."));
}

// Takes the lock because the worker writes these same fields.
void CUpdateChecker::LogFailure()
{
    std::lock_guard<std::mutex> hold(failureLock_);
    LogUpdateCheck(DiagnosticLog::Instance(),
                   cancelled_ ? UpdateCheckOutcome::kCancelled : UpdateCheckOutcome::kFailed, failure_);
}

void CUpdateChecker::ShowNewVersion(const update::UpdateInfo& info, bool interactive)
{
    // While the dialog is modal, the frame is busy and its commands reflect that.
    CFrameCore::CBusyMark busy(frame_);
    frame_.UpdateCommandStates();
    CNewVersionDialog dialog(info, OwnVersion(), interactive);
    dialog.DoModal(frame_.Hwnd());
}

// Runs on the frame's thread and downloads synchronously. It returns false, leaving the current
// language file alone, when no newer file is offered or any step fails.
bool CUpdateChecker::UpdateLanguage(const update::UpdateInfo& info)
{
    ILanguageLink* link = LanguageLink();
    const TStdStr language = CurrentLanguageName();
    // The built-in language has no file to update.
    if (!link || language == ILanguageLink::kBuiltIn)
        return false;
    const TStdStr fileName = language + ".lng";
    // Without a user folder there is nowhere to install, though the version can still be read from
    // the program's file.
    const TStdStr userFile = link->UserLanguageFolder().empty() ? TStdStr() : link->UserLanguageFolder() + fileName;
    const TStdStr programFile = link->ProgramLanguageFolder() + fileName;
    TStdStr localVersion;
    {
        IniFile local;
        // The user's copy is read first, since it is the one a new file would replace.
        if ((!userFile.empty() && local.Open(userFile)) || local.Open(programFile))
            localVersion = local.GetString("Info", "Version");
    }
    // Empty unless the server offers a newer version of this language at a web address.
    const TStdStr address = update::LanguageUpdateAddress(info, language, localVersion);
    if (address.empty())
        return false;
    char temp[MAX_PATH] = {};
    // A unique temporary file in the user's temp folder; below, it is either moved into place or
    // deleted.
    if (!::GetTempFileNameA(userfolders::TempFolder().c_str(), "ACO", 0, temp))
        return false;
    // No progress object is passed, so this download reports nothing to any dialog.
    bool ok = DownloadFile(address, temp, update::kMaxLanguageFileBytes, nullptr);
    if (ok) {
        IniFile file;
        ok = file.Open(temp) && update::IsLanguageFile(file);
    }
    // Taken only when it is a translation of the program's texts, and kept in the user's
    // folder, which the language manager searches first: the file that shipped with the
    // program stays as it was.
    ok = ok && IsAcceptableLanguageFile(temp, link->ProgramLanguageFolder() + ILanguageLink::kBuiltIn + ".lng",
                                        static_cast<std::size_t>(update::kMaxLanguageFileBytes));
    // Requires a user folder, creates it if missing, then replaces any older user copy in a single
    // move.
    ok = ok && !userFile.empty() && userfolders::CreateFolders(link->UserLanguageFolder()) && MoveOver(temp, userFile);
    if (!ok) {
        ::DeleteFileA(temp);
        return false;
    }
    // The language in use is reloaded so the new file takes effect at once.
    link->ReloadCurrentLanguage();
    return true;
}

// Called when the frame goes away. Later messages and results are ignored, a dialog still showing
// counts as cancelled, and the worker is asked to stop without being waited for.
void CUpdateChecker::Shutdown()
{
    frameGone_ = true;
    progress_.Detach(true);
    worker_.RequestStop();
}

}  // namespace tw
