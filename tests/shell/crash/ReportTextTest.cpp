// What the crash report viewer makes of a report's bytes, and the mail it prepares.
#include <gtest/gtest.h>

#include <string>

#include "shell/faultpost/ReportText.h"

namespace {

using namespace tw::report;

TEST(ReportText, MakesEveryLineBreakCrLfAndNulsVisible)
{
    // The length 10 is given explicitly so that the embedded NUL and the 'e' after it are kept.
    const std::string bytes("a\r\nb\nc\rd\0e", 10);
    // The second argument is the report's full size; here it equals the bytes given, so no notice
    // is added.
    EXPECT_EQ(ShowableText(bytes, bytes.size()), "a\r\nb\r\nc\r\nd.e");
}

TEST(ReportText, SaysWhenOnlyThePrefixOfALongReportIsShown)
{
    const std::string bytes(2048, 'x');
    // The stated size, 100 MiB, exceeds the 2048 bytes held, so a notice giving the shown amount
    // in KB is appended.
    std::string text = ShowableText(bytes, 100ull * 1024 * 1024);
    EXPECT_EQ(text.substr(0, 2048), bytes);
    EXPECT_EQ(text.substr(2048), "\r\n[The report is longer; only its first 2 KB are shown.]\r\n");
}

TEST(ReportText, FirstLinesStopsAtEitherLimit)
{
    EXPECT_EQ(FirstLines("one\r\ntwo\r\nthree\r\n", 2, 100), "one\r\ntwo\r\n");
    // A line count and a character count are both limits: five lines would allow more, but 4
    // characters cut the text inside the first CRLF.
    EXPECT_EQ(FirstLines("one\r\ntwo\r\n", 5, 4), "one\r");
    EXPECT_EQ(FirstLines("", 3, 3), "");
}

TEST(ReportText, MailtoLinkEncodesSubjectAndBody)
{
    // A space becomes %20, while &, =, CR, LF and % are percent-encoded so that the body cannot
    // break the link's fields.
    EXPECT_EQ(MailtoLink("s@x.org", "Crash report", "a&b=c\r\n%"),
              "mailto:s@x.org?subject=Crash%20report&body=a%26b%3Dc%0D%0A%25");
}

}  // namespace
