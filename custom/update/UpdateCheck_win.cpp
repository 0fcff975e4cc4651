#include "custom/update/UpdateCheck_win.h"

#include <memory>
#include <vector>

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

// Reports to the progress dialog, when one follows the check; stops on Cancel or at shutdown.
class CWorkerProgress : public IDownloadProgress {
public:
    CWorkerProgress(CUpdateProgressLink& link, const WorkerThread& worker, int run)
        : link_(link), worker_(worker), run_(run)
    {
    }
    void Progress(const TStdStr& address, std::uint64_t done, std::uint64_t total) override
    {
        link_.Report(run_, address, done, total);
    }
    bool ShouldCancel() override { return worker_.StopRequested() || link_.Cancelled(run_); }

private:
    CUpdateProgressLink& link_;
    const WorkerThread& worker_;
    int run_;
};

bool MoveOver(const TStdStr& from, const TStdStr& to)
{
    return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// The language file the program reads for language: the user's copy first.
TStdStr LocalLanguageVersion(const ILanguageLink& link, const TStdStr& language)
{
    IniFile local;
    const TStdStr fileName = language + ".lng";
    if ((!link.UserLanguageFolder().empty() && local.Open(link.UserLanguageFolder() + fileName)) ||
        local.Open(link.ProgramLanguageFolder() + fileName))
        return local.GetString("Info", "Version");
    return TStdStr();
}

}  // namespace

CUpdateChecker::CUpdateChecker(CMainFrame& frame) : frame_(frame)
{
    infoLimits_.maxBytes = update::kMaxInfoFileBytes;
    languageLimits_.maxBytes = update::kMaxLanguageFileBytes;
}

CUpdateChecker::~CUpdateChecker()
{
    Shutdown();
    worker_.Stop();
    std::lock_guard<std::mutex> hold(resultLock_);
    if (!result_.languageFile.empty())
        ::DeleteFileA(result_.languageFile.c_str());
}

TStdStr CUpdateChecker::OwnVersion()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    DWORD size = ::GetFileVersionInfoSizeA(path, &ignored);
    std::vector<char> data(size);
    char* text = nullptr;
    UINT length = 0;
    if (size == 0 || !::GetFileVersionInfoA(path, 0, size, data.data()) ||
        !::VerQueryValueA(data.data(), "\\StringFileInfo\\040904b0\\FileVersion", reinterpret_cast<void**>(&text),
                          &length) ||
        !text)
        return update::VersionFromFileVersion("1, 9, 0, 100");  // this build's, as in version.rc
    return update::VersionFromFileVersion(TStdStr(text, strnlen(text, length)));
}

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

void CUpdateChecker::Say(const TStdStr& text, bool error)
{
    if (frameGone_)
        return;
    if (messages_)
        messages_(text, error);
    else
        ShowMessageText(MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION), text);
}

void CUpdateChecker::CheckFromMenu()
{
    worker_.Reap();
    if (newVersion_) {
        // The answer is on the screen already: bring it forward rather than ask again.
        ::SetForegroundWindow(newVersion_->Hwnd());
        return;
    }
    if (worker_.IsRunning() && !progress_.Cancelled(run_)) {
        // The check at start is still going: from now on it is the user's, with its dialog.
        runInteractive_ = true;
        ShowProgressDialog(false);
        return;
    }
    interactive_ = true;
    ShowProgressDialog(true);
    // The dialog started the worker; a later start (the program's next) is silent again.
    interactive_ = false;
}

void CUpdateChecker::ShowProgressDialog(bool start)
{
    CFrameCore::CBusyMark busy(frame_);
    frame_.UpdateCommandStates();
    HWND active = ::GetActiveWindow();
    CUpdateProgressDialog dialog(progress_, frame_.Hwnd(), start ? kStartMessage : 0);
    dialog.DoModal(active ? active : frame_.Hwnd());
}

LRESULT CUpdateChecker::OnProgramMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (frameGone_)
        return 0;
    if (msg == kStartMessage)
        StartWorker(interactive_);
    else if (msg == kResultMessage)
        OnResult(wParam != 0);
    return 0;
}

void CUpdateChecker::StartWorker(bool interactive)
{
    worker_.Reap();
    if (worker_.IsRunning()) {
        // Only a cancelled check can still be ending here: the new one follows it.
        if (interactive)
            restartPending_ = true;
        return;
    }
    SCheckJob job;
    job.run = run_ = progress_.Begin();
    job.interactive = interactive;
    job.address = UpdateAddress();
    ILanguageLink* link = LanguageLink();
    job.language = CurrentLanguageName();
    if (link && job.language != ILanguageLink::kBuiltIn)
        job.languageVersion = LocalLanguageVersion(*link, job.language);
    runInteractive_ = interactive;
    worker_.Start([this, job] { Work(job); });
}

void CUpdateChecker::Work(const SCheckJob& job)
{
    // On the worker thread: the downloads and the checks of what came, and messages posted
    // to the windows; whatever is shown or put in place is done by the frame's thread.
    CWorkerProgress progress(progress_, worker_, job.run);
    const TStdStr path = InfoFilePath();
    SCheckResult result;
    result.ok = DownloadFile(job.address, path, infoLimits_, &progress, &result.failure);
    if (result.ok) {
        IniFile file;
        result.ok = file.Open(path) && update::IsUpdateFile(file);
        if (result.ok)
            result.info = update::ReadUpdateInfo(file, OwnVersion(), links::kProductPage, job.language);
        else
            result.failure = "it is not an update file";
    }
    ::DeleteFileA(path.c_str());
    if (!result.ok)
        result.failure = job.address + ": " + result.failure;
    const TStdStr languageAddress =
        result.ok && !update::IsNewer(OwnVersion(), result.info.version)
            ? update::LanguageUpdateAddress(result.info, job.language, job.languageVersion)
            : TStdStr();
    char temp[MAX_PATH] = {};
    if (!languageAddress.empty() && ::GetTempFileNameA(userfolders::TempFolder().c_str(), "ACO", 0, temp)) {
        bool ok = DownloadFile(languageAddress, temp, languageLimits_, &progress);
        if (ok) {
            IniFile file;
            ok = file.Open(temp) && update::AcceptDownloadedLanguageFile(file);
        }
        if (ok)
            result.languageFile = temp;
        else
            ::DeleteFileA(temp);
    }
    result.cancelled = progress.ShouldCancel();
    const bool ok = result.ok;
    {
        std::lock_guard<std::mutex> hold(resultLock_);
        result_ = std::move(result);
    }
    progress_.Finish(job.run);
    if (!worker_.StopRequested())
        ::PostMessageA(frame_.Hwnd(), kResultMessage, job.interactive ? 1 : 0, ok ? 0 : 1);
}

void CUpdateChecker::OnResult(bool interactive)
{
    ++resultsHandled_;
    worker_.Wait();
    SCheckResult result;
    {
        std::lock_guard<std::mutex> hold(resultLock_);
        result = std::move(result_);
        result_ = SCheckResult();
    }
    interactive = interactive || runInteractive_;
    if (restartPending_) {
        // A check the user cancelled, followed by a new one: this one has nothing to say.
        restartPending_ = false;
        if (!result.languageFile.empty())
            ::DeleteFileA(result.languageFile.c_str());
        LogUpdateCheck(DiagnosticLog::Instance(), UpdateCheckOutcome::kCancelled, result.failure);
        StartWorker(true);
        return;
    }
    if (!result.ok) {
        LogUpdateCheck(DiagnosticLog::Instance(),
                       result.cancelled ? UpdateCheckOutcome::kCancelled : UpdateCheckOutcome::kFailed, result.failure);
        if (interactive)
            Say(FormatText(Translate("Can't connect to %1%.\nPlease check for new version of Tarnwick again in the future."),
                           UpdateAddress()),
                true);
        return;
    }
    const TStdStr versions = result.info.version + ", this is " + OwnVersion();
    if (update::IsNewer(OwnVersion(), result.info.version)) {
        LogUpdateCheck(DiagnosticLog::Instance(), UpdateCheckOutcome::kNewer, versions);
        ShowNewVersion(result.info, interactive);
        return;
    }
    LogUpdateCheck(DiagnosticLog::Instance(), UpdateCheckOutcome::kUpToDate, versions);
    if (!result.languageFile.empty())
        InstallLanguageFile(result.languageFile);
    if (interactive)
        Say(Translate("You already have the latest version of Tarnwick.\nPlease check for new version of Tarnwick again "
                      "in the future."),
            false);
}

void CUpdateChecker::ShowNewVersion(const update::UpdateInfo& info, bool interactive)
{
    if (newVersion_)
        return;  // one is open already
    CFrameCore::CBusyMark busy(frame_);
    frame_.UpdateCommandStates();
    CNewVersionDialog dialog(info, OwnVersion(), interactive);
    newVersion_ = &dialog;
    dialog.DoModal(frame_.Hwnd());
    newVersion_ = nullptr;
}

bool CUpdateChecker::InstallLanguageFile(const TStdStr& downloaded)
{
    ILanguageLink* link = LanguageLink();
    const TStdStr language = CurrentLanguageName();
    bool ok = link && language != ILanguageLink::kBuiltIn;
    const TStdStr fileName = language + ".lng";
    const TStdStr userFile = !ok || link->UserLanguageFolder().empty() ? TStdStr() : link->UserLanguageFolder() + fileName;
    // Taken only when it is a translation of the program's texts, and kept in the user's
    // folder, which the language manager searches first: the file that shipped with the
    // program stays as it was.
    ok = ok && IsAcceptableLanguageFile(downloaded, link->ProgramLanguageFolder() + ILanguageLink::kBuiltIn + ".lng",
                                        static_cast<std::size_t>(update::kMaxLanguageFileBytes));
    ok = ok && !userFile.empty() && userfolders::CreateFolders(link->UserLanguageFolder()) && MoveOver(downloaded, userFile);
    if (!ok) {
        ::DeleteFileA(downloaded.c_str());
        return false;
    }
    link->ReloadCurrentLanguage();
    return true;
}

void CUpdateChecker::Shutdown()
{
    frameGone_ = true;
    progress_.Detach(true);
    worker_.RequestStop();
}

}  // namespace tw
