// MailMessage and Tell A Friend against the recording stand-in for mapi32.dll.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "custom/MailMessage_win.h"
#include "custom/TellAFriend_win.h"
#include "tests/support/WinProcess.h"

namespace {

// Each test starts with DLL loading pointed at the recording fake's folder, no call log on disk
// and no forced send result; Calls() reads back what the fake recorded.
class MailTest : public testing::Test {
protected:
    // SetUp runs before the test body, so the DLL directory and log variable are in place before
    // any MailMessage is created.
    void SetUp() override
    {
        ::SetDllDirectoryA((twtest::BinDir() + "fakemapi").c_str());
        // GetTempPathA returns the folder with its trailing separator, so the log name is appended
        // directly.
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        log_ = std::string(temp) + "tw_mapi_calls.log";
        ::DeleteFileA(log_.c_str());
        ::SetEnvironmentVariableA("TW_MAPI_LOG", log_.c_str());
        ::SetEnvironmentVariableA("TW_MAPI_SEND_RESULT", nullptr);
    }
    // Passing nullptr to SetDllDirectoryA restores the default search order, so later tests load
    // the normal library again.
    void TearDown() override
    {
        ::SetEnvironmentVariableA("TW_MAPI_LOG", nullptr);
        ::SetEnvironmentVariableA("TW_MAPI_SEND_RESULT", nullptr);
        ::SetDllDirectoryA(nullptr);
        ::DeleteFileA(log_.c_str());
    }
    // The log is read in binary mode so its '\n' endings compare exactly with the expectations; if
    // the file was never written the result is an empty string.
    std::string Calls() const
    {
        std::ifstream in(log_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string log_;
};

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
    // Trace: one logon, one resolve per name shown, a single send, then logoff and four frees. The
    // unset subject goes out as "No Subject", and friend, copy and hidden appear in the send
    // tagged 1, 2 and 3, matching the To, Cc and Bcc lists they came from.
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

// The fake returns 14 from the send. The reporter receives the caption and the text from
// ErrorReport, LastError keeps the raw code, and the logoff in the log shows the session is still
// closed after the failure.
TEST_F(MailTest, AFailedSendIsReportedWithItsText)
{
    ::SetEnvironmentVariableA("TW_MAPI_SEND_RESULT", "14");
    tw::MailMessage mail;
    std::string title, text;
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
    EXPECT_NE(Calls().find("MAPILogoff 7"), std::string::npos);
}

// Codes without their own text, 4 and 26 here, get the generic "Unknown error code." text;
// ErrorReport puts a line naming the code before that text and ends with a newline.
TEST(MailErrors, EveryCodeHasItsText)
{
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
    EXPECT_EQ(tw::MailMessage::ErrorReport(4), "Message did not get sent due to error code 4.\nUnknown error code.\n");
}

// With a null parent the recommendation still goes out. "from=-" and the empty to= and files= show
// that it sets no originator, recipients or attachments, only the fixed subject and body.
TEST_F(MailTest, TellAFriendSendsTheRecommendation)
{
    EXPECT_TRUE(tw::TellAFriend(nullptr));
    const std::string calls = Calls();
    EXPECT_NE(calls.find("subject=Recommend an excellent icon tool: Tarnwick from=- to= files=\n"), std::string::npos)
        << calls;
    EXPECT_NE(calls.find("body=Website: https://tarnwick.example.org/\n"
                         "Download: https://tarnwick.example.org/download.html\n"),
              std::string::npos)
        << calls;
}

}  // namespace
