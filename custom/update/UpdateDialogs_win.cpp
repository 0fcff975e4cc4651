/*
 * Holds the state shared by the download worker and the progress dialog, plus both update dialogs.
 * The worker calls Report and Finish with the run number it got from Begin. The link stores the
 * figures under its lock and posts kShowProgress or kFinished to whichever dialog is attached, and
 * that dialog reads the figures back on its own thread. Cancel detaches with a flag that the
 * worker polls through Cancelled. The New Version dialog fills in both versions, styles its link
 * and, on OK, stores the no-remind box into the settings.
 */
#include "custom/update/UpdateDialogs_win.h"

#include <commctrl.h>

#include "framework/core/Translation.h"
#include "resources/resource.h"
#include "shell/settings/AppSettings.h"
#include "shell/frame/FrameImages.h"
#include "shell/frame/FrameLinks.h"

namespace tw {

// Clears the previous check's figures and flags and numbers the new run. Earlier runs become
// stale: their reports are dropped, and Cancelled answers true for them.
int CUpdateProgressLink::Begin()
{
    std::lock_guard<std::mutex> guard(lock_);
    cancelled_ = false;
    finished_ = false;
    address_.clear();
    done_ = total_ = 0;
    return ++run_;
}

// Stores the figures and wakes the dialog by posting rather than sending, so the worker does not
// wait on the dialog's thread.
void CUpdateProgressLink::Report(int run, const TStdStr& address, std::uint64_t done, std::uint64_t total)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (run != run_)
        return;
    address_ = address;
    done_ = done;
    total_ = total;
    if (dialog_)
        ::PostMessageA(dialog_, kShowProgress, 0, 0);
}

void CUpdateProgressLink::Finish(int run)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (run != run_)
        return;
    finished_ = true;
    if (dialog_)
        ::PostMessageA(dialog_, kFinished, 0, 0);
}

// True after a Cancel, until the next Begin, or for any run other than the latest; run 1, for
// example, once Begin has returned 2.
bool CUpdateProgressLink::Cancelled(int run) const
{
    std::lock_guard<std::mutex> guard(lock_);
    return cancelled_ || run != run_;
}

// A follower that attached after the check had finished would otherwise never hear of it and would
// stay open.
void CUpdateProgressLink::Attach(HWND dialog, bool follow)
{
    std::lock_guard<std::mutex> guard(lock_);
    dialog_ = dialog;
    if (follow && finished_)
        ::PostMessageA(dialog_, kFinished, 0, 0);
}

// The cancel flag only ever turns on here; a plain close keeps an earlier cancel.
void CUpdateProgressLink::Detach(bool cancel)
{
    std::lock_guard<std::mutex> guard(lock_);
    dialog_ = nullptr;
    cancelled_ = cancelled_ || cancel;
}

void CUpdateProgressLink::Read(TStdStr& address, std::uint64_t& done, std::uint64_t& total) const
{
    std::lock_guard<std::mutex> guard(lock_);
    address = address_;
    done = done_;
    total = total_;
}

// Centres on the owner only when it is visible and not minimised, otherwise on the work area. A
// 400-pixel-wide dialog over a work area 1920 pixels wide goes to x = 760.
void CentreOnOwner(HWND dialog)
{
    HWND owner = ::GetWindow(dialog, GW_OWNER);
    RECT area = {};
    if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner))
        ::GetWindowRect(owner, &area);
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT window = {};
    ::GetWindowRect(dialog, &window);
    int x = area.left + ((area.right - area.left) - (window.right - window.left)) / 2;
    int y = area.top + ((area.bottom - area.top) - (window.bottom - window.top)) / 2;
    ::SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CUpdateProgressDialog::CUpdateProgressDialog(CUpdateProgressLink& link, HWND frame, UINT startMessage)
    : CDialogImpl(IDD_UPDATE_PROGRESS), link_(link), frame_(frame), startMessage_(startMessage)
{
}

BOOL CUpdateProgressDialog::OnInitDialog()
{
    CentreOnOwner(Hwnd());
    pictures_.Set(Item(IDCANCEL), frame::images::kCancel);
    statusBar_ = ::CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, Hwnd(), nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(Item(IDC_UPDATE_PROGRESS_BAR), PBM_SETRANGE32, 0, 100);
    // Attached before the start message is posted, so the new run's first report and its finish
    // both find this dialog.
    link_.Attach(Hwnd(), startMessage_ == 0);
    // With a start message, the frame starts the worker; without one, the dialog follows the
    // running check and shows its figures at once.
    if (startMessage_)
        ::PostMessageA(frame_, startMessage_, 0, 0);
    else
        ShowProgress();  // what the running check has done so far
    return TRUE;
}

// Only Cancel is handled here: the link is told to stop the check, and the dialog closes without
// waiting for the worker.
bool CUpdateProgressDialog::OnCommand(UINT id, UINT code, HWND control)
{
    if (id != IDCANCEL)
        return false;
    link_.Detach(true);
    EndDialog(IDCANCEL);
    return true;
}

// Runs on the dialog's thread from figures copied out under the lock. A total of 0 shows the
// unknown-size text and an empty bar.
void CUpdateProgressDialog::ShowProgress()
{
    TStdStr address;
    std::uint64_t done = 0, total = 0;
    link_.Read(address, done, total);
    ::SendMessageA(statusBar_, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(address.c_str()));
    SetItemText(IDC_UPDATE_PROGRESS_TEXT, update::ProgressText(done, total).c_str());
    ::SendMessageA(Item(IDC_UPDATE_PROGRESS_BAR), PBM_SETPOS,
                   static_cast<WPARAM>(update::ProgressPercent(done, total)), 0);
}

bool CUpdateProgressDialog::OnMessage(CMessage& m)
{
    if (m.msg == CUpdateProgressLink::kShowProgress) {
        ShowProgress();
        return true;
    }
    // The check is over; the dialog detaches without cancelling, so the finished run's result
    // stands.
    if (m.msg == CUpdateProgressLink::kFinished) {
        link_.Detach(false);
        EndDialog(IDOK);
        return true;
    }
    return false;
}

CNewVersionDialog::CNewVersionDialog(const update::UpdateInfo& info, const TStdStr& ownVersion, bool interactive)
    : CDialogImpl(IDD_NEW_VERSION), info_(info), ownVersion_(ownVersion), interactive_(interactive)
{
}

BOOL CNewVersionDialog::OnInitDialog()
{
    char caption[256] = {};
    ::GetWindowTextA(Hwnd(), caption, sizeof(caption));
    // Translated while it still reads as the resource has it, before the name goes in.
    TStdStr title = Translate(caption);
    // Only the first %s is replaced by the product name.
    const auto at = title.find("%s");
    if (at != TStdStr::npos)
        title.replace(at, 2, product::kName);
    ::SetWindowTextA(Hwnd(), title.c_str());
    CentreOnOwner(Hwnd());
    SetItemText(IDC_NEW_VERSION_LATEST, info_.version.c_str());
    SetItemText(IDC_NEW_VERSION_LATEST_DATE, info_.releaseDate.c_str());
    SetItemText(IDC_NEW_VERSION_CURRENT, ownVersion_.c_str());
    SetItemText(IDC_NEW_VERSION_CURRENT_DATE, update::BuildDate().c_str());
    // The box shows the stored setting and is hidden after a check the user asked for.
    const bool noRemind = (AppSettings::Instance().sysFlags & AppSettings::kNoUpdateCheck) != 0;
    ::CheckDlgButton(Hwnd(), IDC_NEW_VERSION_NO_REMIND, noRemind ? BST_CHECKED : BST_UNCHECKED);
    ::ShowWindow(Item(IDC_NEW_VERSION_NO_REMIND), interactive_ ? SW_HIDE : SW_SHOW);
    LOGFONTA font = {};
    HFONT dialogFont = reinterpret_cast<HFONT>(::SendMessageA(Hwnd(), WM_GETFONT, 0, 0));
    // Without a dialog font, the link keeps its default font but is still coloured by OnMessage.
    if (dialogFont && ::GetObjectA(dialogFont, sizeof(font), &font)) {
        font.lfUnderline = TRUE;
        // The font is kept in linkFont_ for the dialog's lifetime, because the control goes on
        // using it after this returns.
        linkFont_.Reset(::CreateFontIndirectA(&font));
        ::SendMessageA(Item(IDC_NEW_VERSION_LINK), WM_SETFONT, reinterpret_cast<WPARAM>(linkFont_.Get()), FALSE);
    }
    return TRUE;
}

bool CNewVersionDialog::OnMessage(CMessage& m)
{
    HWND link = Item(IDC_NEW_VERSION_LINK);
    if (m.msg == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(m.lParam) == link) {
        HDC dc = reinterpret_cast<HDC>(m.wParam);
        ::SetTextColor(dc, RGB(0, 0, 255));
        ::SetBkMode(dc, TRANSPARENT);
        // The returned brush paints the background in the dialog's face colour.
        m.result = reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    if (m.msg == WM_SETCURSOR && reinterpret_cast<HWND>(m.wParam) == link) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_HAND));
        m.result = TRUE;
        return true;
    }
    return false;
}

bool CNewVersionDialog::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDC_NEW_VERSION_LINK) {
        // Only a web page is opened: the address comes from a downloaded file.
        if (code == STN_CLICKED && update::IsWebAddress(info_.downloadUrl))
            links::OpenLink(Hwnd(), info_.downloadUrl);
        return true;
    }
    // Only OK stores the check box, setting or clearing the flag to match it.
    if (id == IDOK) {
        std::uint32_t& flags = AppSettings::Instance().sysFlags;
        if (::IsDlgButtonChecked(Hwnd(), IDC_NEW_VERSION_NO_REMIND) == BST_CHECKED)
            flags |= AppSettings::kNoUpdateCheck;
        else
            flags &= ~AppSettings::kNoUpdateCheck;
        EndDialog(IDOK);
        return true;
    }
    // Other commands, Cancel among them, go to the base dialog.
    return CDialogImpl::OnCommand(id, code, control);
}

}  // namespace tw
