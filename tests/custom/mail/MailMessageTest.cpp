// MailMessage, Tell A Friend and the crash report viewer's Send against the recording
// stand-in for mapi32.dll.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "custom/mail/MailMessage_win.h"
#include "custom/mail/TellAFriend_win.h"
#include "tests/support/WinProcess.h"

namespace {

class MailTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::SetDllDirectoryA((twtest::BinDir() + "fakemapi").c_str());
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        // Each test gets a fresh log: the old file is deleted, and the send result is cleared so
        // sends succeed by default.
        log_ = std::string(temp) + "tw_mapi_calls.log";
        ::DeleteFileA(log_.c_str());
        ::SetEnvironmentVariableA("TW_MAPI_LOG", log_.c_str());
        ::SetEnvironmentVariableA("TW_MAPI_SEND_RESULT", nullptr);
    }
    void TearDown() override
    {
        ::SetEnvironmentVariableA("TW_MAPI_LOG", nullptr);
        ::SetEnvironmentVariableA("TW_MAPI_SEND_RESULT", nullptr);
        ::SetDllDirectoryA(nullptr);
        ::DeleteFileA(log_.c_str());
    }
    // Reads the whole log written so far; a missing file gives an empty string.
    std::string Calls() const
    {
        std::ifstream in(log_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string log_;
};

// Waits until the stand-in has noted the end of a mail session.
std::string WaitForSession(const std::function<std::string()>& calls)
{
    // Polls up to 200 times, 100 ms apart, about 20 seconds. On timeout it returns whatever has
    // been logged, so the caller's checks show what is missing.
    for (int i = 0; i < 200; ++i) {
        std::string text = calls();
        if (text.find("MAPILogoff") != std::string::npos)
            return text;
        ::Sleep(100);
    }
    return calls();
}

TEST_F(MailTest, SendGoesThroughSimpleMapi)
{
    tw::MailMessage mail;
    ASSERT_TRUE(mail.Available());
    mail.originator = {"me", "ignored"};
    mail.recipients[tw::MailMessage::kTo] = {"friend", "second"};
    mail.recipients[tw::MailMessage::kCc] = {"copy", "nobody"};
    mail.recipients[tw::MailMessage::kBcc] = {"hidden"};
    mail.attachments = {{"C:\\a.ico", "a.ico"}};
    mail.body = "Hello";
    EXPECT_TRUE(mail.Send());
    EXPECT_EQ(Calls(),
              "MAPILogon (null) (null) flags=3\n"
              "MAPIResolveName 7 me\n"
              "MAPIResolveName 7 friend\n"
              "MAPIResolveName 7 copy\n"
              "MAPIResolveName 7 nobody\n"
              "MAPIResolveName 7 hidden\n"
              "MAPISendMail 7 flags=8 subject=No Subject from=me to=1:friend,2:copy,3:hidden, files=C:\\a.ico|a.ico|-1,\n"
              "body=Hello\n"
              "MAPILogoff 7\n"
              "MAPIFreeBuffer\nMAPIFreeBuffer\nMAPIFreeBuffer\nMAPIFreeBuffer\n");
}

TEST_F(MailTest, AFailedSendIsReportedWithItsText)
{
    ::SetEnvironmentVariableA("TW_MAPI_SEND_RESULT", "14");
    tw::MailMessage mail;
    std::string title, text;
    // Captures the title and text of the report that a failed send produces.
    mail.SetErrorReporter([&](const std::string& t, const std::string& m) {
        title = t;
        text = m;
    });
    mail.subject = "Hi";
    EXPECT_FALSE(mail.Send());
    EXPECT_EQ(mail.LastError(), 14u);
    EXPECT_EQ(title, "Error!");
    EXPECT_EQ(text, "Message did not get sent due to error code 14.\n"
                    "A recipient did not appear in the address list. No message was sent.\n");
    // The session is still logged off after the failed send.
    EXPECT_NE(Calls().find("MAPILogoff 7"), std::string::npos);
}

TEST(MailErrors, EveryCodeHasItsText)
{
    // Codes without a text of their own, 4 and 26 among them, get the fallback "Unknown error
    // code.".
    const std::pair<unsigned long, const char*> rows[] = {
        {1, "The user canceled one of the dialog boxes. No message was sent."},
        {2, "One or more unspecified errors occurred. No message was sent."},
        {3, "There was no default logon, and the user failed to log on successfully when the logon dialog box was "
            "displayed. No message was sent."},
        {4, "Unknown error code."},
        {5, "There was insufficient memory to proceed. No message was sent."},
        {9, "There were too many file attachments. No message was sent."},
        {10, "There were too many recipients. No message was sent."},
        {11, "The specified attachment was not found. No message was sent."},
        {12, "The specified attachment could not be opened. No message was sent."},
        {14, "A recipient did not appear in the address list. No message was sent."},
        {15, "The type of a recipient was not MAPI_TO, MAPI_CC, or MAPI_BCC. No message was sent."},
        {18, "The text in the message was too large. No message was sent."},
        {21, "A recipient matched more than one of the recipient descriptor structures and MAPI_DIALOG was not set. "
             "No message was sent."},
        {25, "One or more recipients were invalid or did not resolve to any address."},
        {26, "Unknown error code."},
    };
    for (const auto& row : rows)
        EXPECT_EQ(tw::MailMessage::ErrorText(row.first), row.second) << row.first;
    // ErrorReport puts the code in a first line and its text in a second, each ending in a
    // newline.
    EXPECT_EQ(tw::MailMessage::ErrorReport(4), "Message did not get sent due to error code 4.\nUnknown error code.\n");
}

TEST_F(MailTest, TellAFriendSendsTheRecommendation)
{
    // With no originator, recipients or attachments, the line shows "from=-", an empty "to=" and
    // an empty "files=".
    EXPECT_TRUE(tw::TellAFriend(nullptr));
    const std::string calls = Calls();
    EXPECT_NE(calls.find("subject=Recommend an excellent icon tool: Tarnwick from=- to= files=\n"), std::string::npos)
        << calls;
    EXPECT_NE(calls.find("body=Website: https://tarnwick.example.org/\n"
                         "Download: https://tarnwick.example.org/download.html\n"),
              std::string::npos)
        << calls;
}

TEST_F(MailTest, FaultpostSendsTheReportAttachedToSupport)
{
    // The viewer is started from a folder of its own that holds the stand-in, since a
    // process started here does not share this one's DLL folder.
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "tw faultpost mail\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string viewerPath = folder + "Faultpost.exe", mapiPath = folder + "mapi32.dll";
    const std::string report = folder + "ERRORLOG.TXT";
    // A process searches its own executable's folder for DLLs first, so the copy placed beside the
    // viewer serves it.
    ASSERT_TRUE(::CopyFileA((twtest::BinDir() + "Faultpost.exe").c_str(), viewerPath.c_str(), FALSE));
    ASSERT_TRUE(::CopyFileA((twtest::BinDir() + "fakemapi\\mapi32.dll").c_str(), mapiPath.c_str(), FALSE));
    // The viewer's mail body quotes the start of this report.
    std::ofstream(report, std::ios::binary) << "Tarnwick caused an Access Violation (0xc0000005) \r\n";

    std::string calls;
    {
        twtest::ChildProcess viewer;
        // The arguments are the crashed program's name, then the report's path, each quoted.
        ASSERT_TRUE(viewer.StartProgram(viewerPath, "\"Tarnwick.exe\" \"" + report + "\""));
        // Waits up to 30 seconds for the viewer's window of the standard dialog class.
        HWND window = twtest::WaitForWindow("#32770", viewer.Id(), 30000);
        ASSERT_NE(window, nullptr);
        const int kSendButton = 1004;
        ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(kSendButton, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(window, kSendButton)));
        // Closes the viewer only once the log shows the session ended, so the whole session is
        // captured.
        calls = WaitForSession([this] { return Calls(); });
        ::PostMessageA(window, WM_CLOSE, 0, 0);
        // The viewer must exit with code 0 within 20 seconds before its files are deleted.
        EXPECT_EQ(viewer.Wait(20000), 0u);
    }
    ::DeleteFileA(report.c_str());
    ::DeleteFileA(mapiPath.c_str());
    ::DeleteFileA(viewerPath.c_str());
    ::RemoveDirectoryA(folder.c_str());

    EXPECT_NE(calls.find("MAPIResolveName 7 support@tarnwick.example.org\n"), std::string::npos) << calls;
    // The one recipient has class 1 (To), and the report is attached with its full path, its bare
    // name and position -1.
    EXPECT_NE(calls.find("flags=8 subject=Tarnwick crash report ERRORLOG.TXT from=- "
                         "to=1:support@tarnwick.example.org, files=" +
                         report + "|ERRORLOG.TXT|-1,\n"),
              std::string::npos)
        << calls;
    EXPECT_NE(calls.find("body=The crash report ERRORLOG.TXT is attached. It begins:\r\n\r\n"
                         "Tarnwick caused an Access Violation"),
              std::string::npos)
        << calls;
}

}  // namespace
