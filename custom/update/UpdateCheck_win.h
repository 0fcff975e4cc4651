// The update check: fetches twversion.ini on a worker thread (silently at start, or with a
// progress dialog from Help > Check for Update...), and on the frame's thread compares the
// version in it with the program's own, shows the New Version dialog or says the program
// is up to date, and brings the language file in use up to date.
#pragma once

#include <windows.h>

#include <functional>
#include <mutex>

#include "custom/update/UpdateDialogs_win.h"
#include "custom/update/WorkerThread_win.h"
#include "framework/core/StdStr.h"

namespace tw {

class CMainFrame;

class CUpdateChecker {
public:
    static constexpr UINT kStartMessage = WM_APP + 0x1D;
    static constexpr UINT kResultMessage = WM_APP + 0x29;
    // Long enough for the download service to notice a cancel between two reports.
    static constexpr DWORD kStopTimeoutMs = 3000;

    explicit CUpdateChecker(CMainFrame& frame);
    ~CUpdateChecker();
    CUpdateChecker(const CUpdateChecker&) = delete;
    CUpdateChecker& operator=(const CUpdateChecker&) = delete;

    // Help > Check for Update...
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

    // Messages go here instead of a message box (tests).
    using MessageSink = std::function<void(const TStdStr& text)>;
    void SetMessageSink(MessageSink sink) { messages_ = std::move(sink); }
    bool IsRunning() const { return worker_.IsRunning(); }
    // How many finished downloads the frame's thread has taken up.
    int ResultsHandled() const { return resultsHandled_; }

private:
    void StartWorker(bool interactive);
    void Download(bool interactive);
    void OnResult(bool interactive, bool succeeded);
    void ShowNewVersion(const update::UpdateInfo& info, bool interactive);
    // True when a newer language file replaced the old one.
    bool UpdateLanguage(const update::UpdateInfo& info);
    void Say(const TStdStr& text);
    // Notes in the diagnostic log why the last download came to nothing.
    void LogFailure();

    CMainFrame& frame_;
    WorkerThread worker_{kStopTimeoutMs};
    CUpdateProgressLink progress_;
    bool interactive_ = false;
    bool frameGone_ = false;
    int resultsHandled_ = 0;
    MessageSink messages_;
    // Written by the worker before it reports, read by the frame's thread.
    std::mutex failureLock_;
    TStdStr failure_;
    bool cancelled_ = false;
};

}  // namespace tw
