// The update check in a real frame, against a local HTTP server: the New Version dialog,
// the messages, failed and refused downloads, Cancel, the language file, stopping.
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "custom/languages/LanguageLink.h"
#include "custom/update/UpdateCheck_win.h"
#include "resources/resource.h"
#include "shell/settings/AppSettings.h"
#include "shell/frame/FrameLinks.h"
#include "tests/shell/frame/FrameFixture.h"
#include "tests/custom/update/TestHttpServer.h"

namespace updatetest {
namespace {

// The exact text said when the served version is not newer than this build's.
const char kUpToDate[] =
    "You already have the latest version of Tarnwick.\nPlease check for new version of Tarnwick again in the future.";

// Returns an empty string for a file that is not there.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Hands out the folders and the language name set by each test. It counts reload requests, so a
// test can see whether a new language file was taken up.
class FakeLanguages : public tw::ILanguageLink {
public:
    std::string CurrentLanguage() const override { return language; }
    std::string ProgramLanguageFolder() const override { return program; }
    std::string UserLanguageFolder() const override { return user; }
    void ReloadCurrentLanguage() override { ++reloads; }

    // German matches the [language] entry that LanguageUpdateTest serves.
    std::string language = "German";
    std::string program;
    std::string user;
    int reloads = 0;
};

class UpdateTest : public frametest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_TRUE(server_.Running());
        // The update address points at this test's server. It is stored in the settings key before
        // the frame opens and the checker is created.
        const std::string url = server_.Address("/twversion.ini");
        ::RegSetKeyValueA(HKEY_CURRENT_USER, frametest::kSettingsKey, "UpdateURL", REG_SZ, url.c_str(),
                          static_cast<DWORD>(url.size() + 1));
        OpenFrame();
        checker_ = std::make_unique<tw::CUpdateChecker>(*frame_);
        // Records every message in order and counts those flagged as errors. The tests compare
        // messages_ exactly.
        checker_->SetMessageSink([this](const std::string& text, bool error) {
            messages_.push_back(text);
            errors_ += error ? 1 : 0;
        });
        // Records each address instead of opening it, and reports success.
        tw::links::SetLinkOpener([this](void*, const std::string& link, int) {
            opened_.push_back(link);
            return true;
        });
        // Program messages posted to the frame, such as kStartMessage, reach the checker this way.
        frame_->SetProgramMessageHandler(
            [this](UINT msg, WPARAM w, LPARAM l) { return checker_->OnProgramMessage(msg, w, l); });
    }
    void TearDown() override
    {
        // The global hooks and the message handler capture this fixture or checker_. They are
        // cleared before checker_ and the frame go.
        tw::SetLanguageLink(nullptr);
        tw::links::SetLinkOpener(nullptr);
        if (frame_)
            frame_->SetProgramMessageHandler(nullptr);
        checker_.reset();
        FrameTest::TearDown();
    }

    void Serve(const std::string& body, int status = 200, int delay = 0)
    {
        // The positional fields are status, body and chunkDelayMs. chunkBytes stays at 64.
        server_.Set("/twversion.ini", TestHttpServer::Reply{status, body, delay});
    }
    // The failure message, naming the address the check tried.
    std::string NoConnection() const
    {
        // Built from the server's address, so the message includes the port that was chosen.
        return "Can't connect to " + server_.Address("/twversion.ini") +
               ".\nPlease check for new version of Tarnwick again in the future.";
    }
    // Runs the frame's queue until a finished download was taken up.
    bool WaitForResult(int before = -1)
    {
        // A negative value means counting from the result seen by the previous wait.
        if (before < 0)
            before = handledBefore_;
        // At most 300 rounds of pumping and 50 ms sleeps, which is about 15 seconds.
        for (int i = 0; i < 300 && checker_->ResultsHandled() == before; ++i) {
            Pump();
            ::Sleep(50);
        }
        // Saved so that the next wait looks for one more result.
        handledBefore_ = checker_->ResultsHandled();
        return handledBefore_ > before;
    }
    void CheckSilently()
    {
        ::PostMessageA(frame_->Hwnd(), tw::CUpdateChecker::kStartMessage, 0, 0);
        ASSERT_TRUE(WaitForResult());
    }
    void CheckFromMenu()
    {
        checker_->CheckFromMenu();
        ASSERT_TRUE(WaitForResult());
    }
    // Reads the New Version dialog once it opens, and closes it with "&Close".
    void ExpectNewVersionDialog(bool boxShown, bool tick)
    {
        // Checks the dialog's texts, optionally ticks the box, clicks the download link (which
        // reaches the link opener above), then closes the dialog with IDOK.
        frametest::WhenDialogOpens(frame_->Hwnd(), [this, boxShown, tick](HWND dialog) {
            sawDialog_ = true;
            char text[128] = {};
            ::GetWindowTextA(dialog, text, sizeof(text));
            EXPECT_STREQ(text, "New Version of Tarnwick");
            ::GetDlgItemTextA(dialog, IDC_NEW_VERSION_LATEST, text, sizeof(text));
            EXPECT_STREQ(text, "v2.00");
            ::GetDlgItemTextA(dialog, IDC_NEW_VERSION_LATEST_DATE, text, sizeof(text));
            EXPECT_STREQ(text, "Jan  1 2027");
            ::GetDlgItemTextA(dialog, IDC_NEW_VERSION_CURRENT, text, sizeof(text));
            EXPECT_STREQ(text, "v1.90");
            ::GetDlgItemTextA(dialog, IDC_NEW_VERSION_CURRENT_DATE, text, sizeof(text));
            // The current version's date is this build's date, not a fixed text.
            EXPECT_EQ(text, tw::update::BuildDate());
            HWND box = ::GetDlgItem(dialog, IDC_NEW_VERSION_NO_REMIND);
            EXPECT_EQ(::IsWindowVisible(box) != 0, boxShown);
            if (tick)
                ::CheckDlgButton(dialog, IDC_NEW_VERSION_NO_REMIND, BST_CHECKED);
            ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_NEW_VERSION_LINK, STN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_NEW_VERSION_LINK)));
            ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
    }

    TestHttpServer server_;
    std::unique_ptr<tw::CUpdateChecker> checker_;
    std::vector<std::string> messages_;
    std::vector<std::string> opened_;
    int errors_ = 0;
    bool sawDialog_ = false;
    int handledBefore_ = 0;
};

// A version file newer than this build, with the download address that the link click opens.
const char kNewer[] = "[main]\r\nversion=v2.00\r\nreleasedate=Jan  1 2027\r\ndownloadurl=https://x.example/\r\n";

TEST_F(UpdateTest, NewerVersionAfterTheAutomaticCheckOffersToStopReminding)
{
    // Everything below depends on this build's own version being v1.90.
    EXPECT_EQ(tw::CUpdateChecker::OwnVersion(), "v1.90");
    Serve(kNewer);
    ExpectNewVersionDialog(true, true);
    CheckSilently();
    EXPECT_TRUE(sawDialog_);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(opened_, std::vector<std::string>{"https://x.example/"});
    // Ticking the box in the dialog sets kNoUpdateCheck.
    EXPECT_NE(tw::AppSettings::Instance().sysFlags & tw::AppSettings::kNoUpdateCheck, 0u);
    // The downloaded version file is not left on disk.
    EXPECT_EQ(::GetFileAttributesA(tw::CUpdateChecker::InfoFilePath().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(UpdateTest, NewerVersionAfterTheMenuHidesTheCheckBox)
{
    // An address that is not a web page is not opened.
    std::string newer = kNewer;
    // 18 is the length of the download address being replaced.
    newer.replace(newer.find("https://x.example/"), 18, "file:///c:/x.exe");
    Serve(newer);
    checker_->CheckFromMenu();
    ExpectNewVersionDialog(false, false);
    // CheckFromMenu was called directly above, so results are counted from zero.
    ASSERT_TRUE(WaitForResult(0));
    EXPECT_TRUE(sawDialog_);
    EXPECT_TRUE(opened_.empty());
    // The menu command is enabled again once the check is over.
    EXPECT_TRUE(frame_->CommandStates().IsEnabled(ID_HELP_CHECK_UPDATE));
}

TEST_F(UpdateTest, OutcomesWithoutANewVersion)
{
    // A valid head followed by 70 KB of padding. The row expects the failure message.
    const std::string oversized = "[main]\r\nversion=v9.00\r\n" + std::string(70 * 1024, 'x');
    const struct {
        const char* what;
        std::string body;
        int status;
        bool interactive;
        std::vector<std::string> expected;
    } rows[] = {
        {"same version, menu", "[main]\r\nversion=v1.90\r\n", 200, true, {kUpToDate}},
        {"same version, start", "[main]\r\nversion=v1.90\r\n", 200, false, {}},
        {"v1.100 sorts before v1.90", "[main]\r\nversion=v1.100\r\n", 200, true, {kUpToDate}},
        {"404, menu", "", 404, true, {NoConnection()}},
        {"404, start", "", 404, false, {}},
        {"an error page served as 200", "<html>Server error</html>", 200, true, {NoConnection()}},
        {"oversized", oversized, 200, true, {NoConnection()}},
        {"a version that is no version", "[main]\r\nversion=v\xff\xfe\r\n", 200, true, {NoConnection()}},
    };
    // messages_ is cleared for each row, but errors_ keeps counting across all rows.
    for (const auto& row : rows) {
        messages_.clear();
        // 404 rows serve an HTML page with status 404, not the row's empty body.
        if (row.status == 404)
            server_.Set("/twversion.ini", TestHttpServer::Reply{404, "<html>404</html>"});
        else
            Serve(row.body);
        if (row.interactive)
            CheckFromMenu();
        else
            CheckSilently();
        // "v1.100" counts as not newer: compared as text, the '1' after "v1." sorts before '9'.
        EXPECT_EQ(messages_, row.expected) << row.what;
    }
    // Failures are errors; "up to date" is not.
    EXPECT_EQ(errors_, 4);
}

TEST_F(UpdateTest, CancelInTheProgressDialogEndsTheDownload)
{
    // The body is 23 bytes of head plus 20000 padding characters, 20023 bytes in all. At 64 bytes
    // per 100 ms, it takes over 30 seconds, so the dialog stays open. " of 200" matches the start
    // of " of 20023".
    Serve("[main]\r\nversion=v2.00\r\n" + std::string(20000, ';'), 200, 100);
    std::string shown;
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        char text[128] = {};
        // Pumps messages inside the callback until the progress text shows a total, for up to 200
        // rounds of 50 ms.
        for (int i = 0; i < 200 && !strstr(text, " of "); ++i) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            ::GetDlgItemTextA(dialog, IDC_UPDATE_PROGRESS_TEXT, text, sizeof(text));
            ::Sleep(50);
        }
        shown = text;
        ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    CheckFromMenu();
    EXPECT_EQ(shown.rfind("Downloaded ", 0), 0u) << shown;
    EXPECT_NE(shown.find(" of 200"), std::string::npos) << shown;
    // A cancelled download reports the same failure message as a lost connection.
    EXPECT_EQ(messages_, std::vector<std::string>{NoConnection()});
    // The cancelled check is over: the menu starts a new one.
    Serve("[main]\r\nversion=v1.90\r\n");
    CheckFromMenu();
    EXPECT_EQ(messages_, (std::vector<std::string>{NoConnection(), kUpToDate}));
    // Exactly two requests: the cancelled one and the new one.
    EXPECT_EQ(server_.Requests("/twversion.ini"), 2);
}

// Servers that would keep a check alive for good: each check ends within its limits and
// says it could not connect; a short chain of redirects is followed.
TEST_F(UpdateTest, RedirectLoopsSilentServersAndDripsEndTheCheck)
{
    tw::SDownloadLimits limits;
    limits.noProgressMs = 2000;
    limits.totalMs = 6000;
    // The same limits are passed for both arguments: 2 s without progress and 6 s in all.
    checker_->SetDownloadLimits(limits, limits);
    TestHttpServer::Reply loop{302, ""};
    loop.location = "/twversion.ini";
    TestHttpServer::Reply silent;
    silent.silent = true;
    // Sends one byte every 200 ms, well inside the 2 s no-progress window. The transfer of 20023
    // bytes would take over an hour, so only the 6 s total can cut it.
    TestHttpServer::Reply drip{200, "[main]\r\nversion=v1.90\r\n" + std::string(20000, ';'), 200};
    drip.chunkBytes = 1;
    TestHttpServer::Reply hop{302, ""};
    // An absolute redirect to /hop2, which in turn redirects with a relative path to /final. That
    // makes two hops, and /twversion.ini is asked for only once.
    hop.location = server_.Address("/hop2");
    TestHttpServer::Reply hop2{302, ""};
    hop2.location = "/final";
    server_.Set("/hop2", hop2);
    server_.Set("/final", TestHttpServer::Reply{200, "[main]\r\nversion=v1.90\r\n"});
    const struct {
        const char* what;
        TestHttpServer::Reply reply;
        std::string expected;
        int maxRequests;
    } rows[] = {
        {"a redirect loop", loop, NoConnection(), 11},
        {"a silent server", silent, NoConnection(), 1},
        {"a drip", drip, NoConnection(), 1},
        {"two redirects", hop, kUpToDate, 1},
    };
    for (const auto& row : rows) {
        messages_.clear();
        // Request counts add up across rows, so each row's limit is checked on the difference.
        const int before = server_.Requests("/twversion.ini");
        server_.Set("/twversion.ini", row.reply);
        CheckFromMenu();
        EXPECT_EQ(messages_, std::vector<std::string>{row.expected}) << row.what;
        EXPECT_LE(server_.Requests("/twversion.ini") - before, row.maxRequests) << row.what;
    }
}

TEST_F(UpdateTest, TheMenuShowsTheCheckAlreadyRunning)
{
    // 4023 bytes at 64 bytes per 100 ms take about 6 seconds. " of 40" matches the start of " of
    // 4023".
    Serve("[main]\r\nversion=v1.90\r\n" + std::string(4000, ';'), 200, 100);
    ::PostMessageA(frame_->Hwnd(), tw::CUpdateChecker::kStartMessage, 0, 0);
    // Pumping delivers the start message. The sleep lets the download get under way before the
    // menu is used.
    Pump();
    ::Sleep(300);
    ASSERT_TRUE(checker_->IsRunning());
    std::string shown;
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        char text[128] = {};
        ::GetDlgItemTextA(dialog, IDC_UPDATE_PROGRESS_TEXT, text, sizeof(text));
        shown = text;
    });
    CheckFromMenu();
    // The check at start became the user's: its progress was shown, and its answer is said.
    EXPECT_NE(shown.find(" of 40"), std::string::npos) << shown;
    EXPECT_EQ(messages_, std::vector<std::string>{kUpToDate});
    // One request: the menu took over the running check instead of starting a second one.
    EXPECT_EQ(server_.Requests("/twversion.ini"), 1);
}

TEST_F(UpdateTest, TheMenuNeverOpensASecondNewVersionDialog)
{
    Serve(kNewer);
    int dialogs = 0;
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        ++dialogs;
        // The menu is used while the New Version dialog is still open.
        checker_->CheckFromMenu();
        ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    CheckSilently();
    Pump();
    EXPECT_EQ(dialogs, 1);
    // Only one dialog and only one download, even though the menu was used during the dialog.
    EXPECT_EQ(server_.Requests("/twversion.ini"), 1);
}

TEST_F(UpdateTest, StoppingEndsARunningCheckQuietly)
{
    Serve("[main]\r\nversion=v2.00\r\n" + std::string(20000, ';'), 200, 100);
    ::PostMessageA(frame_->Hwnd(), tw::CUpdateChecker::kStartMessage, 0, 0);
    Pump();
    ::Sleep(300);
    ASSERT_TRUE(checker_->IsRunning());
    // The frame's window goes at once; the checker waits for its worker when it goes.
    DWORD start = ::GetTickCount();
    checker_->Shutdown();
    // Shutdown returns within 500 ms, although the 20023-byte download would take over 30 seconds.
    EXPECT_LT(::GetTickCount() - start, 500u);
    Pump();
    start = ::GetTickCount();
    frame_->SetProgramMessageHandler(nullptr);
    checker_.reset();
    // Destroying the checker may wait for its worker up to kStopTimeoutMs. One more second is
    // allowed.
    EXPECT_LT(::GetTickCount() - start, tw::CUpdateChecker::kStopTimeoutMs + 1000);
    Pump();
    // A check that was stopped says nothing.
    EXPECT_TRUE(messages_.empty());
}

class LanguageUpdateTest : public UpdateTest {
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        // A folder for this test under the temporary folder, wiped first as in the other fixtures.
        root_ = std::string(temp) + "tw_lang_" + testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
        std::system(("cmd /c rmdir /s /q \"" + root_ + "\" >nul 2>&1").c_str());
        ::CreateDirectoryA(root_.c_str(), nullptr);
        languages_.program = root_ + "language\\";
        languages_.user = root_ + "user\\";
        ::CreateDirectoryA(languages_.program.c_str(), nullptr);
        // The shipped German file is at Version=1. An English file exists too, but the served list
        // has no English entry.
        std::ofstream(languages_.program + "German.lng", std::ios::binary) << kOld;
        std::ofstream(languages_.program + "English.lng", std::ios::binary) << "[String]\r\nOK=OK\r\n";
        tw::SetLanguageLink(&languages_);
        // The program version equals this build's, so only the language entry differs. German=2 is
        // newer than the shipped Version=1.
        Serve("[main]\r\nversion=v1.90\r\n[language]\r\nGerman=2\r\ndownloadurl=" + server_.Address("/lang/") + "\r\n");
    }

    // The version numbers in kOld and kNew, 1 and 2, bracket the served German=2.
    static constexpr const char* kOld = "[Info]\r\nVersion=1\r\n[String]\r\nOK=Gut\r\n";
    static constexpr const char* kNew = "[Info]\r\nVersion=2\r\n[String]\r\nOK=Sehr gut\r\n";
    std::string root_;
    FakeLanguages languages_;
};

TEST_F(LanguageUpdateTest, NewerLanguageFileReplacesTheOldOne)
{
    server_.Set("/lang/German.lng", TestHttpServer::Reply{200, kNew});
    CheckSilently();
    // Kept per user, where the languages are looked up first; the shipped file stays.
    EXPECT_EQ(Read(languages_.user + "German.lng"), kNew);
    EXPECT_EQ(Read(languages_.program + "German.lng"), kOld);
    EXPECT_EQ(languages_.reloads, 1);
    EXPECT_TRUE(messages_.empty());

    // Now up to date: nothing is fetched again.
    CheckFromMenu();
    // The user's file is now at version 2, so the second check fetches nothing.
    EXPECT_EQ(server_.Requests("/lang/German.lng"), 1);
    EXPECT_EQ(messages_, std::vector<std::string>{kUpToDate});
}

TEST_F(LanguageUpdateTest, TheLanguageFileComesWithTheChecksProgress)
{
    // Fetched by the check's worker: its progress shows in the check's dialog.
    const std::string slow = std::string(kNew) + ";" + std::string(3000, '-') + "\r\n";
    // kNew padded with a comment line of 3000 characters and trickled at 64 bytes per 100 ms, so
    // the progress can be read.
    server_.Set("/lang/German.lng", TestHttpServer::Reply{200, slow, 100});
    std::string status, shown;
    frametest::WhenDialogOpens(frame_->Hwnd(), [&](HWND dialog) {
        // The status bar of the progress dialog, found by its class.
        HWND bar = ::FindWindowExA(dialog, nullptr, STATUSCLASSNAMEA, nullptr);
        char text[256] = {};
        // Polls until the status bar shows the language file's address, for up to 200 rounds of 50
        // ms.
        for (int i = 0; i < 200 && !strstr(status.c_str(), "/lang/"); ++i) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageA(&msg);
            ::SendMessageA(bar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
            status = text;
            ::GetDlgItemTextA(dialog, IDC_UPDATE_PROGRESS_TEXT, text, sizeof(text));
            shown = text;
            ::Sleep(50);
        }
    });
    CheckFromMenu();
    EXPECT_EQ(status, server_.Address("/lang/German.lng"));
    // The total shown is the length of the language file, not of the version file.
    EXPECT_NE(shown.find(" of " + std::to_string(slow.size())), std::string::npos) << shown;
    EXPECT_EQ(Read(languages_.user + "German.lng"), slow);
    EXPECT_EQ(messages_, std::vector<std::string>{kUpToDate});
}

TEST_F(LanguageUpdateTest, FailedOrFalseLanguageFileLeavesTheOldOne)
{
    // No reply is set for /lang/German.lng yet, so the server answers with its 404 page.
    CheckSilently();  // 404
    server_.Set("/lang/German.lng", TestHttpServer::Reply{200, "<html>not a language</html>"});
    CheckSilently();
    // Random bytes behind a header that looks right.
    std::string garbage = "[Info]\r\nVersion=9.99\r\n[String]\r\n";
    // Fills the text up to 200 KB with generated bytes.
    for (int i = 0; garbage.size() < 200 * 1024; ++i)
        garbage += static_cast<char>((i * 7919) % 251);
    server_.Set("/lang/German.lng", TestHttpServer::Reply{200, garbage, 0});
    CheckSilently();
    // Three requests, one per check, and none of them was accepted.
    EXPECT_EQ(server_.Requests("/lang/German.lng"), 3);
    EXPECT_EQ(Read(languages_.program + "German.lng"), kOld);
    EXPECT_EQ(::GetFileAttributesA((languages_.user + "German.lng").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(languages_.reloads, 0);
    languages_.language = "English";
    // The served list has no English entry, so this check makes no request.
    CheckSilently();
    EXPECT_EQ(server_.Requests("/lang/German.lng"), 3);
}

TEST_F(LanguageUpdateTest, ReadOnlyLanguageFolderKeepsTheNewFilePerUser)
{
    // A folder in place of the file: it cannot be replaced.
    ::DeleteFileA((languages_.program + "German.lng").c_str());
    ::CreateDirectoryA((languages_.program + "German.lng").c_str(), nullptr);
    ::CreateDirectoryA((languages_.program + "German.lng\\x").c_str(), nullptr);
    server_.Set("/lang/German.lng", TestHttpServer::Reply{200, kNew});
    CheckSilently();
    // Although the shipped file is blocked by a folder with a subfolder inside it, the new file is
    // still written to the user folder and loaded.
    EXPECT_EQ(Read(languages_.user + "German.lng"), kNew);
    EXPECT_EQ(languages_.reloads, 1);
}

}  // namespace
}  // namespace updatetest
