/*
 * Sends one mail through Simple MAPI. The constructor loads mapi32.dll and looks up five of its
 * functions by name; a missing function stays null, and Send then fails or skips the steps that
 * need it. Send logs on with the logon UI, resolves the originator and recipient names to MAPI
 * recipient entries, and builds attachment and message structures over strings the object owns. It
 * passes the message to MAPISendMail with the compose dialog, then logs off and frees the resolved
 * entries. A failed send's code is kept and reported through the reporter or a message box, using
 * the text that ErrorReport builds.
 */
#include "custom/mail/MailMessage_win.h"

#include <mapi.h>

#include <cstdio>
#include <memory>

#include "framework/core/Translation.h"
#include "framework/core/FormatText.h"

namespace tw {

// The cmc_* functions of mapi32.dll are never used: where they are stubs they end the
// process.
struct MailMessage::EntryPoints {
    // Each of these stays null when the library did not load or does not export the name.
    LPMAPILOGON logon = nullptr;
    LPMAPISENDMAIL sendMail = nullptr;
    LPMAPILOGOFF logoff = nullptr;
    LPMAPIRESOLVENAME resolveName = nullptr;
    LPMAPIFREEBUFFER freeBuffer = nullptr;
};

namespace {

template <typename Function>
void Find(HMODULE library, const char* name, Function& function)
{
    // GetProcAddress returns null for a missing export, and that null is stored as it is.
    function = reinterpret_cast<Function>(::GetProcAddress(library, name));
}

}  // namespace

// entries_ is allocated even when the library fails to load, so Send can always read its members.
MailMessage::MailMessage() : library_(::LoadLibraryA("mapi32.dll")), entries_(std::make_unique<EntryPoints>())
{
    if (!library_)
        return;
    Find(library_, "MAPILogon", entries_->logon);
    Find(library_, "MAPISendMail", entries_->sendMail);
    Find(library_, "MAPILogoff", entries_->logoff);
    Find(library_, "MAPIResolveName", entries_->resolveName);
    Find(library_, "MAPIFreeBuffer", entries_->freeBuffer);
}

MailMessage::~MailMessage()
{
    if (library_)
        ::FreeLibrary(library_);
}

// Looks the code up in a fixed table. Only code 1, the user's cancel, is translated; the other
// texts stay in English. A code not in the table, such as 4, gives the unknown-code text.
TStdStr MailMessage::ErrorText(unsigned long code)
{
    static const struct {
        unsigned long code;
        const char* text;
    } kTexts[] = {
        {1, "The user canceled one of the dialog boxes. No message was sent."},
        {2, "One or more unspecified errors occurred. No message was sent."},
        {3, "There was no default logon, and the user failed to log on successfully when the logon dialog box was "
            "displayed. No message was sent."},
        {5, "There was insufficient memory to proceed. No message was sent."},
        {9, "There were too many file attachments. No message was sent."},
        {10, "There were too many recipients. No message was sent."},
        {11, "The specified attachment was not found. No message was sent."},
        {12, "The specified attachment could not be opened. No message was sent."},
        {14, "A recipient did not appear in the address list. No message was sent."},
        {15, "The type of a recipient was not MAPI_TO, MAPI_CC, or MAPI_BCC. No message was sent."},
        {18, "The text in the message was too large. No message was sent."},
        {21, "A recipient matched more than one of the recipient descriptor structures and MAPI_DIALOG was not "
             "set. No message was sent."},
        {25, "One or more recipients were invalid or did not resolve to any address."},
    };
    for (const auto& entry : kTexts) {
        if (entry.code == code)
            return code == 1 ? Translate(entry.text) : TStdStr(entry.text);
    }
    return "Unknown error code.";
}

TStdStr MailMessage::ErrorReport(unsigned long code)
{
    // For code 11 the result is the translated heading with 11 in place of %1%, a line end, the
    // attachment-not-found text and a final line end.
    const TStdStr heading = FormatText(Translate("Message did not get sent due to error code %1%."), code);
    return heading + "\n" + ErrorText(code) + "\n";
}

bool MailMessage::Send(HWND owner)
{
    // Both values are reset first, so they describe only this call.
    lastError_ = 0;
    answered_ = false;
    // With no library, logon or send entry, answered_ stays false and nothing is reported.
    if (!library_ || !entries_->logon || !entries_->sendMail)
        return false;
    LHANDLE session = 0;
    const ULONG logon = entries_->logon(reinterpret_cast<ULONG_PTR>(owner), nullptr, nullptr,
                                        MAPI_LOGON_UI | MAPI_NEW_SESSION, 0, &session);
    // A logon the user cancelled still counts as an answer, so it brings no warning later; any
    // other failed logon leaves answered_ false.
    answered_ = logon == SUCCESS_SUCCESS || logon == MAPI_USER_ABORT;
    if (logon != SUCCESS_SUCCESS)
        return false;

    // Resolved entries belong to Simple MAPI and go back to it with MAPIFreeBuffer.
    std::vector<lpMapiRecipDesc> resolved;
    std::vector<MapiRecipDesc> people;
    MapiRecipDesc sender = {};
    bool haveSender = false;
    // Resolves one name within the session. On failure (no entry point, an error code or a null
    // entry) the name is simply left out. The entry is kept for freeing, and a copy with the
    // recipient class changed goes to sender or people, so the entry itself is not modified.
    auto resolve = [&](const TStdStr& name, ULONG recipientClass) -> bool {
        lpMapiRecipDesc entry = nullptr;
        if (!entries_->resolveName ||
            entries_->resolveName(session, reinterpret_cast<ULONG_PTR>(owner), const_cast<char*>(name.c_str()), 0, 0,
                                  &entry) != SUCCESS_SUCCESS ||
            !entry)
            return false;
        resolved.push_back(entry);
        // The copy shares the entry's string pointers, which is why the entries are freed only
        // after sendMail returns.
        MapiRecipDesc copy = *entry;
        copy.ulRecipClass = recipientClass;
        if (recipientClass == MAPI_ORIG) {
            sender = copy;
            haveSender = true;
        } else {
            people.push_back(copy);
        }
        return true;
    };
    // Only the first originator and the first "to" name are resolved; every "cc" and "bcc" name is
    // resolved.
    if (!originator.empty())
        resolve(originator.front(), MAPI_ORIG);
    if (!recipients[kTo].empty())
        resolve(recipients[kTo].front(), MAPI_TO);
    for (const TStdStr& name : recipients[kCc])
        resolve(name, MAPI_CC);
    for (const TStdStr& name : recipients[kBcc])
        resolve(name, MAPI_BCC);

    std::vector<MapiFileDesc> files;
    for (const auto& attachment : attachments) {
        MapiFileDesc file = {};
        file.nPosition = static_cast<ULONG>(-1);
        // The pointers refer to the strings in attachments, which remain unchanged during the
        // call.
        file.lpszPathName = const_cast<char*>(attachment.first.c_str());
        file.lpszFileName = const_cast<char*>(attachment.second.c_str());
        files.push_back(file);
    }

    // A named local, so the subject's buffer stays valid until sendMail returns.
    const TStdStr sentSubject = subject.empty() ? TStdStr("No Subject") : subject;
    MapiMessage message = {};
    message.lpszSubject = const_cast<char*>(sentSubject.c_str());
    message.lpszNoteText = const_cast<char*>(body.c_str());
    message.lpOriginator = haveSender ? &sender : nullptr;
    message.nRecipCount = static_cast<ULONG>(people.size());
    // An empty list is passed as a null pointer with a count of zero.
    message.lpRecips = people.empty() ? nullptr : people.data();
    message.nFileCount = static_cast<ULONG>(files.size());
    message.lpFiles = files.empty() ? nullptr : files.data();
    const ULONG result = entries_->sendMail(session, reinterpret_cast<ULONG_PTR>(owner), &message, MAPI_DIALOG, 0);

    // Logoff and freeing run whatever sendMail returned.
    if (entries_->logoff)
        entries_->logoff(session, reinterpret_cast<ULONG_PTR>(owner), 0, 0);
    if (entries_->freeBuffer) {
        for (lpMapiRecipDesc entry : resolved)
            entries_->freeBuffer(entry);
    }
    if (result == SUCCESS_SUCCESS)
        return true;
    // Only a failed send sets lastError_ and reports it, and that includes a compose window the
    // user cancelled (code 1).
    lastError_ = result;
    const TStdStr title = Translate("Error!");
    const TStdStr text = ErrorReport(result);
    if (reporter_)
        reporter_(title, text);
    else
        ::MessageBoxA(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    return false;
}

}  // namespace tw
