// One mail handed to the user's mail program through Simple MAPI, which is loaded from
// mapi32.dll at run time: without it, or without a logon, nothing is sent and nothing is
// shown. The mail program shows its compose window, where the user completes the mail.
//
//   MailMessage mail;
//   mail.subject = "...";
//   mail.body = "...";
//   mail.Send(owner);
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/StdStr.h"

namespace tw {

class MailMessage {
public:
    enum RecipientList { kTo, kCc, kBcc };

    MailMessage();
    ~MailMessage();
    MailMessage(const MailMessage&) = delete;
    MailMessage& operator=(const MailMessage&) = delete;

    // Only the first originator and the first "to" name are used; every "cc" and "bcc"
    // name. Names that do not resolve to an address are left out.
    std::vector<TStdStr> originator;
    std::vector<TStdStr> recipients[3];
    std::vector<std::pair<TStdStr, TStdStr>> attachments;  // path, file name shown
    TStdStr subject;  // sent as "No Subject" when empty
    TStdStr body;

    bool Available() const { return library_ != nullptr; }
    // True when the mail program took the mail. A failure of the send itself is reported
    // (a message box unless a reporter is set); the last code is kept.
    bool Send(HWND owner = nullptr);
    unsigned long LastError() const { return lastError_; }
    // False after a Send that found no mail program: no Simple MAPI, or a logon that failed
    // (not one the user cancelled).
    bool MailProgramAnswered() const { return answered_; }

    // The text of a Simple MAPI error code.
    static TStdStr ErrorText(unsigned long code);
    // The whole report: the heading with the code, its text and a line end.
    static TStdStr ErrorReport(unsigned long code);

    using ErrorReporter = std::function<void(const TStdStr& title, const TStdStr& text)>;
    void SetErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }

private:
    struct EntryPoints;

    HMODULE library_ = nullptr;
    std::unique_ptr<EntryPoints> entries_;
    unsigned long lastError_ = 0;
    bool answered_ = true;
    ErrorReporter reporter_;
};

}  // namespace tw
