// Splitting and parsing the program's command line, with the exact error lines and usage.
#include <gtest/gtest.h>

#include "shell/CommandLine.h"

namespace {
using tw::CommandLine;
using Words = std::vector<std::string>;

// Runs of spaces or tabs separate words. Quotes group a word and are removed only when they
// enclose the whole word, so ab"cd" keeps its quotes. An empty pair gives an empty word. An
// unclosed quote drops everything from it on, which leaves nothing when the first word is the
// unclosed one. An empty line still gives one empty word.
TEST(CommandLineSplit, Words)
{
    struct Case {
        const char* line;
        Words words;
    } cases[] = {
        {"", {""}},
        {"tarnwick.exe", {"tarnwick.exe"}},
        {"\"C:\\Program Files\\Tarnwick.exe\" \"C:\\my icons\\a b.dll\"",
         {"C:\\Program Files\\Tarnwick.exe", "C:\\my icons\\a b.dll"}},
        {"t.exe  \t C:\\my icons\\a.dll", {"t.exe", "C:\\my", "icons\\a.dll"}},
        {"t.exe ab\"cd\" \"\"", {"t.exe", "ab\"cd\"", ""}},
        {"\"C:\\Tarnwick.exe a.dll", {}},
        {"t.exe a.dll \"unclosed b", {"t.exe", "a.dll"}},
        {"t.exe trailing   ", {"t.exe", "trailing"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLine::Split(c.line), c.words) << c.line;
}

// The program's own declaration: options "-/" and one optional "path".
struct ProgramParser {
    // Options may start with either '-' or '/'. The path argument has an empty description and an
    // empty default, and is optional, as the usage "[path]" shows.
    ProgramParser() { parser.AddArgument("path", "", ""); }
    CommandLine parser{"-/"};
    std::vector<std::string> messages;
};

TEST(CommandLineParse, TheProgramsOwnCases)
{
    struct Case {
        const char* line;
        bool ok;
        const char* path;
        const char* error;
    } cases[] = {
        {"t.exe", true, "", nullptr},
        {"t.exe \"C:\\my icons\\a.dll\"", true, "C:\\my icons\\a.dll", nullptr},
        {"t.exe C:\\my icons\\a.dll", false, "C:\\my", "t.exe error: Too much arguments. \r\n"},
        {"t.exe a.dll /x", false, "a.dll", "t.exe error: Unknown option /x.\r\n"},
        {"t.exe -", false, "", "t.exe error: Unknown option -.\r\n"},
        {"\"t.exe a.dll", false, "", nullptr},
    };
    // A failed parse yields exactly two messages, the error line and then the usage. The first
    // argument is stored even when a later word fails, and a line that cannot be split fails
    // without any message. Error texts, including the space before the CRLF in "Too much
    // arguments. ", must match exactly.
    for (const auto& c : cases) {
        ProgramParser p;
        EXPECT_EQ(p.parser.Parse(c.line, p.messages), c.ok) << c.line;
        EXPECT_EQ(p.parser.ArgumentValue(0), c.path) << c.line;
        if (c.error) {
            ASSERT_EQ(p.messages.size(), 2u) << c.line;
            EXPECT_EQ(p.messages[0], c.error);
            EXPECT_EQ(p.messages[1], p.parser.Usage());
        } else {
            EXPECT_TRUE(p.messages.empty()) << c.line;
        }
    }
}

// -o takes a required folder and an optional mask with default "all". -q takes nothing. source is
// required, and group is optional with default "1".
CommandLine FullParser()
{
    CommandLine parser("-/", "Finds icons.");
    parser.SetProgramName("tw");
    auto& out = parser.AddOption("o", "output folder");
    parser.AddOptionArgument(out, "folder", "where to write", "", false);
    parser.AddOptionArgument(out, "mask", "colour classes", "all", true);
    parser.AddOption("q", "quiet");
    parser.AddArgument("source", "file to read", "", false);
    parser.AddArgument("group", "group name", "1", true);
    return parser;
}

// An option followed directly by another option counts as missing its argument. A line without
// source gives "Too few arguments.", and three positional words are one too many.
TEST(CommandLineParse, OptionsAndRequiredArguments)
{
    struct Case {
        const char* line;
        bool ok;
        const char* error;
    } cases[] = {
        {"tw a.dll -o out 16 /q", true, nullptr},
        {"tw a.dll -o", false, "tw error: Too few arguments for option -o.\r\n"},
        {"tw -o /q a.dll", false, "tw error: Too few arguments for option -o.\r\n"},
        {"tw -q", false, "tw error: Too few arguments.\r\n"},
        {"tw a b c", false, "tw error: Too much arguments. \r\n"},
    };
    for (const auto& c : cases) {
        CommandLine parser = FullParser();
        std::vector<std::string> messages;
        EXPECT_EQ(parser.Parse(c.line, messages), c.ok) << c.line;
        if (c.error) {
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages[0], c.error);
        }
    }
    // In this line "16" becomes -o's optional mask rather than the group, so the group keeps its
    // default "1".
    CommandLine parser = FullParser();
    std::vector<std::string> messages;
    ASSERT_TRUE(parser.Parse("tw a.dll -o out 16 /q", messages));
    EXPECT_EQ(parser.ArgumentValue(0), "a.dll");
    EXPECT_EQ(parser.ArgumentValue(1), "1");
    const auto* out = parser.FindOption('o');
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->present);
    EXPECT_EQ(out->arguments[0].value, "out");
    EXPECT_EQ(out->arguments[1].value, "16");
    EXPECT_TRUE(parser.FindOption('q')->present);
}

// Optional items are bracketed and get an extra default line, and each line ends in CRLF. With an
// empty description the final section is empty, which leaves the trailing blank lines; after Parse
// the program name is the line's first word.
TEST(CommandLineUsage, ExactText)
{
    const std::string expected =
        "Usage: tw [-o folder [mask]] [-q] source [group]\r\n"
        "\r\nOptions:\r\n"
        "\t-o\t  output folder\r\n"
        "\t folder\t= where to write\r\n"
        "\t mask\t= colour classes\r\n"
        "\t\t  optional argument (default='all')\r\n"
        "\t-q\t  quiet\r\n"
        "\r\nArguments:\r\n"
        "\tsource\t= file to read\r\n"
        "\tgroup\t= group name\r\n"
        "\t\t  optional argument (default='1')\r\n"
        "\r\nFinds icons.\r\n";
    EXPECT_EQ(FullParser().Usage(), expected);

    ProgramParser p;
    std::vector<std::string> messages;
    p.parser.Parse("Tarnwick.exe", messages);
    EXPECT_EQ(p.parser.Usage(),
              "Usage: Tarnwick.exe [path]\r\n\r\nArguments:\r\n\tpath\t= \r\n\t\t  optional argument (default='')\r\n\r\n\r\n");
}

}  // namespace
