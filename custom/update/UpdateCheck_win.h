// The update check: fetches twversion.ini on a worker thread (silently at start, or with a
// progress dialog from Help > Check for Update...), and on the frame's thread compares the
// version in it with the program's own, shows the New Version dialog or says the program
// is up to date, and brings the language file in use up to date.
#pragma once

#include <windows.h>

#include <functional>
#include <mutex>

#include "custom/update/Download_win.h"
#include "custom/update/UpdateDialogs_win.h"
#include "custom/update/WorkerThread_win.h"
#include "framework/core/StdStr.h"

namespace tw {

class CMainFrame;

class CUpdateChecker {
public:
    static constexpr UINT kStartMessage = WM_APP + 0x1D;
    static constexpr UINT kResultMessage = WM_APP + 0x29;
    // Long enough for the download to notice a cancel between two reads.
    static constexpr DWORD kStopTimeoutMs = 3000;

    explicit CUpdateChecker(CMainFrame& frame);
    ~CUpdateChecker();
    CUpdateChecker(const CUpdateChecker&) = delete;
    CUpdateChecker& operator=(const CUpdateChecker&) = delete;

    // Help > Check for Update...: shows the progress of the check already running (the one
    // at start), or starts one; does nothing while the New Version dialog is open.
    void CheckFromMenu();
    // The frame's messages 32797 (start the worker) and 32809 (the download is over:
    // wParam 1 interactive, 0 silent; lParam 0 success, 1 failure).
    LRESULT OnProgramMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The frame goes: the worker is asked to stop and nothing more is shown. The window
    // does not wait for it; destroying the checker does, up to the stop timeout.
    void Shutdown();

    // "v1.90" from the program's version resource.
    static TStdStr OwnVersion();
    // Settings\UpdateURL, or the product page followed by twversion.ini.
    static TStdStr UpdateAddress();
    // Where twversion.ini is downloaded: the user's temporary folder.
    static TStdStr InfoFilePath();

    // Messages go here instead of a message box (tests); error is set for a failure.
    using MessageSink = std::function<void(const TStdStr& text, bool error)>;
    void SetMessageSink(MessageSink sink) { messages_ = std::move(sink); }
    // Tighter limits for the downloads (tests).
    void SetDownloadLimits(const SDownloadLimits& info, const SDownloadLimits& language)
    {
        infoLimits_ = info;
        languageLimits_ = language;
    }
    bool IsRunning() const { return worker_.IsRunning(); }
    // How many finished downloads the frame's thread has taken up.
    int ResultsHandled() const { return resultsHandled_; }

private:
    // What a check needs from the frame's thread, taken when it starts.
    struct SCheckJob {
        int run = 0;
        bool interactive = false;
        TStdStr address;
        TStdStr language;        // the language in use
        TStdStr languageVersion;  // its local file's version
    };
    // What the worker found, handed to the frame's thread.
    struct SCheckResult {
        bool ok = false;
        bool cancelled = false;
        TStdStr failure;
        update::UpdateInfo info;
        TStdStr languageFile;  // a newer language file, downloaded and checked, to put in place
    };

    void ShowProgressDialog(bool start);
    void StartWorker(bool interactive);
    void Work(const SCheckJob& job);
    void OnResult(bool interactive);
    void ShowNewVersion(const update::UpdateInfo& info, bool interactive);
    // True when the newer language file replaced the old one.
    bool InstallLanguageFile(const TStdStr& downloaded);
    void Say(const TStdStr& text, bool error);

    CMainFrame& frame_;
    WorkerThread worker_{kStopTimeoutMs};
    CUpdateProgressLink progress_;
    SDownloadLimits infoLimits_;
    SDownloadLimits languageLimits_;
    bool interactive_ = false;
    int run_ = 0;
    // A dialog follows the running check: its answer is shown.
    bool runInteractive_ = false;
    // Check for Update was asked for while a cancelled check was still ending.
    bool restartPending_ = false;
    CNewVersionDialog* newVersion_ = nullptr;  // while it is open
    bool frameGone_ = false;
    int resultsHandled_ = 0;
    MessageSink messages_;
    // Written by the worker before it reports, read by the frame's thread.
    std::mutex resultLock_;
    SCheckResult result_;
};

}  // namespace tw
