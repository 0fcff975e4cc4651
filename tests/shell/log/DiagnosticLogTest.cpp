// The HTML diagnostic log: document order, escaping, levels, flushing and its defaults.
#include <gtest/gtest.h>

#include "shell/log/DiagnosticLog.h"
#include "shell/ProgramLocation.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
using tw::DiagnosticLog;

// The file is read in binary mode so line ends stay exactly as written. A missing file yields an
// empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DiagnosticLogTest : public testing::Test {
protected:
    void TearDown() override { std::remove(path.c_str()); }
    // One file per test: CTest runs the tests side by side.
    std::string path = tw::ProgramLocation::Instance().ProgramFolder() + "tw_log_test_" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + ".htm";
};

// kHead holds the meta line that AddMeta produces. The unwritable-file test cuts that line out of
// it.
const std::string kHead = "\n<HTML>\n<Head>\n<meta http-equiv=Refresh>\n<Title>Logs</Title>\n\n<Style>" +
                          std::string(DiagnosticLog::kDefaultStyle) + "</Style>\n</Head>\n";

TEST_F(DiagnosticLogTest, FirstMessageWritesHeadBodyThenTheLine)
{
    {
        // The inner braces destroy the log before ReadFile, so its end tags are already on disk
        // when the file is read.
        DiagnosticLog log(path);
        log.AddMeta("http-equiv", "Refresh");
        log.Write(DiagnosticLog::kInfo, "Started");
        log.WriteFormat(DiagnosticLog::kWarning, "%1% of %2%", 3, 7);
    }
    // Messages are joined with no separator, so "Started" and "3 of 7" run together. WriteFormat
    // fills %1% and %2% by position.
    EXPECT_EQ(ReadFile(path), kHead + "\n<Body>Started3 of 7</Body>\n</HTML>\n");
}

TEST_F(DiagnosticLogTest, EscapesTextButNotRawText)
{
    {
        DiagnosticLog log(path);
        log.Write(DiagnosticLog::kInfo, "a<b & \"c\" > d\nnext");
        log.Write(DiagnosticLog::kInfo, "<i>raw</i>", true);
        log.SetRawMode(true);
        log.Write(DiagnosticLog::kInfo, "<b>");
    }
    const std::string text = ReadFile(path);
    // <, &, " and > become entities, and a newline becomes "<br>\n". Either the raw argument or
    // raw mode skips escaping.
    EXPECT_NE(text.find("<Body>a&lt;b &amp; &quot;c&quot; &gt; d<br>\nnext<i>raw</i><b></Body>"), std::string::npos)
        << text;
}

TEST_F(DiagnosticLogTest, LevelMaskDropsMessages)
{
    {
        DiagnosticLog log(path);
        // All bits but kInfo stay in the mask, so the info message is dropped and the error
        // passes.
        log.SetLevelMask(0x7FFFFFFF - DiagnosticLog::kInfo);
        log.Write(DiagnosticLog::kInfo, "hidden");
        log.Write(DiagnosticLog::kError, "shown");
    }
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.find("hidden"), std::string::npos);
    EXPECT_NE(text.find("<Body>shown</Body>\n</HTML>\n"), std::string::npos) << "end tags pass any mask";
}

TEST_F(DiagnosticLogTest, WarningsAndWorseReachTheDiskAtOnce)
{
    // The file is read while the log is still open, so a warning or worse must have flushed the
    // buffered info line along with it.
    for (auto level : {DiagnosticLog::kCritical, DiagnosticLog::kError, DiagnosticLog::kWarning}) {
        DiagnosticLog log(path);
        log.Write(DiagnosticLog::kInfo, "buffered");
        log.Write(level, "said");
        EXPECT_NE(ReadFile(path).find("bufferedsaid"), std::string::npos) << level;
    }
}

TEST_F(DiagnosticLogTest, AFileThatCannotBeOpenedGoesToTheFallback)
{
    {
        // The second argument is a fallback path, used when the first cannot be opened. FilePath
        // then reports the fallback.
        DiagnosticLog log(path + ".missing-folder/log.htm", path);
        log.Write(DiagnosticLog::kInfo, "kept");
        EXPECT_EQ(log.FilePath(), path);
        log.Write(DiagnosticLog::kInfo, " here");
        EXPECT_TRUE(log.Flush());
        EXPECT_NE(ReadFile(path).find("<Body>kept here"), std::string::npos);
    }
    DiagnosticLog unopened(path);
    // A log that has written nothing returns false from Flush.
    EXPECT_FALSE(unopened.Flush());
}

TEST_F(DiagnosticLogTest, TimeStampAndThreadPrefixes)
{
    {
        DiagnosticLog log(path);
        // PopOptions restores the earlier options, so "|plain" follows "tick" with no prefix of
        // its own.
        log.PushOptions(DiagnosticLog::kFile | DiagnosticLog::kTimeStamp | DiagnosticLog::kThreadId);
        log.Write(DiagnosticLog::kInfo, "tick");
        log.PopOptions();
        log.Write(DiagnosticLog::kInfo, "|plain");
    }
    const std::string text = ReadFile(path);
    const auto body = text.find("<Body>") + 6;
    const std::string line = text.substr(body, text.find("</Body>") - body);
    // "mm/dd/yyyy hh:mm:ss.mmm (id): tick|plain"
    ASSERT_GT(line.size(), 24u) << line;
    EXPECT_EQ(line[2], '/');
    EXPECT_EQ(line[5], '/');
    EXPECT_EQ(line[19], '.');
    EXPECT_EQ(line.substr(23, 2), " (");
    EXPECT_NE(line.find("): tick|plain"), std::string::npos) << line;
}

TEST_F(DiagnosticLogTest, RawMessagesGoToTheFileAloneAsTheyAre)
{
    std::string debugger;
    {
        DiagnosticLog log(path);
        log.SetDebuggerOutput([&](const char* text) { debugger += text; });
        log.PushOptions(DiagnosticLog::kDebugger | DiagnosticLog::kFile | DiagnosticLog::kTimeStamp |
                        DiagnosticLog::kThreadId);
        // A raw message goes only to the file, with no stamp, thread id or escaping. The debugger
        // text is built from the plain message alone.
        log.Write(DiagnosticLog::kWarning, "<hr>", true);
        log.Write(DiagnosticLog::kWarning, "said");
    }
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("<Body><hr>"), std::string::npos) << "no stamp, no thread, no escaping: " << text;
    EXPECT_NE(text.find("): said"), std::string::npos) << text;
    EXPECT_EQ(debugger, "Z3U:(WARN) :said");
}

TEST_F(DiagnosticLogTest, DefaultsAreInPlaceFromTheStart)
{
    DiagnosticLog log("");
    // An empty path picks a default file name in the program folder. An empty title brings back
    // "Logs".
    EXPECT_EQ(log.FilePath(), tw::ProgramLocation::Instance().ProgramFolder() + "R3OZev.htm");
    log.SetTitle("Mine");
    log.SetTitle("");
    log.SetFilePath(path);
    log.Write(DiagnosticLog::kError, "kept");
    EXPECT_NE(ReadFile(path).find("<Title>Logs</Title>"), std::string::npos);
}

TEST_F(DiagnosticLogTest, UnwritableFileDropsTheMessageAndTriesAgain)
{
    {
        DiagnosticLog log(path + ".missing-folder/log.htm");
        log.Write(DiagnosticLog::kInfo, "lost");
        log.SetFilePath(path);
        log.Write(DiagnosticLog::kInfo, "found");
    }
    // No AddMeta is called here, so the expected text is kHead without its meta line. The message
    // that could not be written leaves no trace.
    EXPECT_EQ(ReadFile(path), kHead.substr(0, kHead.find("\n<meta")) + kHead.substr(kHead.find("\n<Title>")) +
                                  "\n<Body>found</Body>\n</HTML>\n");
}

TEST_F(DiagnosticLogTest, ElementsOpenWithTheNextMessageAndCloseWhenDestroyed)
{
    {
        DiagnosticLog log(path);
        log.Write(DiagnosticLog::kInfo, "a");
        {
            // An element's start tag is written with the next message, with its attributes
            // unquoted, as in border=1. The end tag is written when the element is destroyed, so
            // the "p" element, which sees no message, writes nothing.
            tw::LogElement table(log, "table", true, {{"border", "1"}});
            log.Write(DiagnosticLog::kInfo, "b");
        }
        {
            tw::LogElement unused(log, "p");
        }
        log.Write(DiagnosticLog::kInfo, "c");
    }
    EXPECT_NE(ReadFile(path).find("<Body>a\n<table border=1>b</table>\nc</Body>"), std::string::npos);
}

TEST_F(DiagnosticLogTest, SystemErrorTextsEndTheLine)
{
    {
        DiagnosticLog log(path);
        log.WriteSystemError(2);
    }
    const std::string text = ReadFile(path);
    const auto body = text.find("<Body>") + 6;
    const std::string line = text.substr(body, text.find("</Body>") - body);
    EXPECT_GT(line.size(), 5u);
    // Whatever text the system gives for error 2, the line ends with "<br>\n".
    EXPECT_EQ(line.substr(line.size() - 5), "<br>\n");
}

}  // namespace
