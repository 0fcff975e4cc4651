// The update check's two dialogs: the progress of the download (252) and the news of a
// newer version (253).
#pragma once

#include <windows.h>

#include <memory>
#include <cstdint>
#include <mutex>

#include "custom/DialogTexts_win.h"
#include "custom/update/UpdateInfo.h"
#include "framework/win/DialogImpl.h"

namespace tw {

// What the download worker and the progress dialog share across the two threads. Each
// check is a run of its own: a run that a newer one replaced counts as cancelled.
class CUpdateProgressLink {
public:
    // Posted to the dialog: new figures to show, or the download is over.
    static constexpr UINT kShowProgress = WM_APP + 1;
    static constexpr UINT kFinished = WM_APP + 2;

    // A new check: returns its run.
    int Begin();

    // The worker's side: raw figures only, the texts are made on the dialog's thread.
    void Report(int run, const TStdStr& address, std::uint64_t done, std::uint64_t total);
    void Finish(int run);
    bool Cancelled(int run) const;

    // The dialog's side. A dialog that follows a running check is told at once when that
    // check has already finished.
    void Attach(HWND dialog, bool follow);
    // The dialog goes; by Cancel, the check is to stop.
    void Detach(bool cancel);
    void Read(TStdStr& address, std::uint64_t& done, std::uint64_t& total) const;

private:
    mutable std::mutex lock_;
    HWND dialog_ = nullptr;
    int run_ = 0;
    bool cancelled_ = false;
    bool finished_ = false;
    TStdStr address_;
    std::uint64_t done_ = 0;
    std::uint64_t total_ = 0;
};

class CUpdateProgressDialog : public CDialogImpl {
public:
    // Posts start (unless 0) to frame once it shows, so that the download begins under its
    // eyes; without one it follows the check already running.
    CUpdateProgressDialog(CUpdateProgressLink& link, HWND frame, UINT startMessage);

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnMessage(CMessage& m) override;

private:
    void ShowProgress();

    CUpdateProgressLink& link_;
    HWND frame_;
    UINT startMessage_;
    HWND statusBar_ = nullptr;
    CButtonPictures pictures_;
};

class CNewVersionDialog : public CDialogImpl {
public:
    // The check box is shown only after the automatic check.
    CNewVersionDialog(const update::UpdateInfo& info, const TStdStr& ownVersion, bool interactive);

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    // The link is drawn blue and underlined, with the hand cursor over it.
    bool OnMessage(CMessage& m) override;

private:
    update::UpdateInfo info_;
    CGdiObject linkFont_;
    TStdStr ownVersion_;
    bool interactive_;
};

// Centres a dialog on its owner (on the screen without one).
void CentreOnOwner(HWND dialog);

}  // namespace tw
