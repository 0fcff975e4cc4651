// Argument parsing: what each accepted command line means, and the reason given for
// every usage error (exit code 2 in the program).
#include <gtest/gtest.h>

#include <sstream>

#include "cli/CommandLine.h"

namespace tw {
namespace {

// Splits on runs of whitespace by stream extraction, so blank text yields no arguments at all; the
// "no command given" row relies on this. A token such as "--name=" stays one argument.
std::vector<TStdStr> Split(const TStdStr& text)
{
    std::istringstream in(text);
    std::vector<TStdStr> args;
    for (TStdStr arg; in >> arg;)
        args.push_back(arg);
    return args;
}

// Every row states the whole option set a command line leaves behind. Options may come before or
// after the files, in "--opt value" or "--opt=value" form. "--help" wins even after a command, and
// after "--" everything is taken as a file, so "--json" there is an input.
TEST(CommandLine, AcceptedCommandLines)
{
    struct Case {
        const char* args;
        ECliCommand command;
        const char* inputs;  // joined with blanks
        bool json;
        // -1 here means no group was chosen, so 0 in "--group=0" is a real choice.
        std::int32_t group;
        bool all;
        const char* output;
        // 0xFFFFFFFF is what remains when no --mask is given. "--mask 41" is read as hexadecimal,
        // giving 0x41, not 41.
        std::uint32_t mask;
        const char* exportFolder;
    };
    const Case cases[] = {
        {"--help", ECliCommand::kHelp, "", false, -1, false, "", 0xFFFFFFFF, ""},
        {"export --help", ECliCommand::kHelp, "", false, -1, false, "", 0xFFFFFFFF, ""},
        {"-h", ECliCommand::kHelp, "", false, -1, false, "", 0xFFFFFFFF, ""},
        {"--version", ECliCommand::kVersion, "", false, -1, false, "", 0xFFFFFFFF, ""},
        {"list a.dll", ECliCommand::kList, "a.dll", false, -1, false, "", 0xFFFFFFFF, ""},
        {"list a.dll --json b.ico", ECliCommand::kList, "a.dll b.ico", true, -1, false, "", 0xFFFFFFFF, ""},
        {"list -- --json", ECliCommand::kList, "--json", false, -1, false, "", 0xFFFFFFFF, ""},
        {"export a.dll --group 3 -o x.ico", ECliCommand::kExport, "a.dll", false, 3, false, "x.ico", 0xFFFFFFFF, ""},
        {"export --group=0 --output=x.ico a.dll", ECliCommand::kExport, "a.dll", false, 0, false, "x.ico", 0xFFFFFFFF,
         ""},
        {"export a.dll --all -o out", ECliCommand::kExport, "a.dll", false, -1, true, "out", 0xFFFFFFFF, ""},
        {"scan dir", ECliCommand::kScan, "dir", false, -1, false, "", 0xFFFFFFFF, ""},
        {"scan dir --mask 41 --json --export out", ECliCommand::kScan, "dir", true, -1, false, "", 0x41, "out"},
        {"scan --mask=0x0A dir", ECliCommand::kScan, "dir", false, -1, false, "", 0x0A, ""},
    };
    // ASSERT_TRUE ends the whole test at the first rejected row, so later rows are not tried until
    // that one parses.
    for (const Case& c : cases) {
        SCliOptions options;
        TStdStr error;
        ASSERT_TRUE(ParseCliArguments(Split(c.args), options, error)) << c.args << ": " << error;
        // Joins the parsed inputs with single blanks, adding a blank only between entries, so they
        // can be compared with the "inputs" column.
        TStdStr inputs;
        for (const TStdStr& input : options.inputs)
            inputs += (inputs.empty() ? "" : " ") + input;
        EXPECT_EQ(options.command, c.command) << c.args;
        EXPECT_EQ(inputs, c.inputs) << c.args;
        EXPECT_EQ(options.json, c.json) << c.args;
        EXPECT_EQ(options.group, c.group) << c.args;
        EXPECT_EQ(options.allGroups, c.all) << c.args;
        EXPECT_EQ(options.output, c.output) << c.args;
        EXPECT_EQ(options.mask, c.mask) << c.args;
        EXPECT_EQ(options.exportFolder, c.exportFolder) << c.args;
    }
}

// --id keeps its text exactly as given, even when it is all digits like "32512". --png and --force
// are also taken by scan, together with --export.
TEST(CommandLine, ImageCursorAndNamingOptions)
{
    const struct {
        const char* args;
        const char* groupId;
        bool png, cursors, force;
    } cases[] = {
        {"export a.dll --id MAIN -o x.ico", "MAIN", false, false, false},
        {"export a.dll --id=32512 --cursors -o x.cur", "32512", false, true, false},
        {"export a.dll --all --png --force -o out", "", true, false, true},
        {"list --cursors a.dll", "", false, true, false},
        {"scan dir --export out --png --force", "", true, false, true},
    };
    for (const auto& c : cases) {
        SCliOptions options;
        TStdStr error;
        ASSERT_TRUE(ParseCliArguments(Split(c.args), options, error)) << c.args << ": " << error;
        EXPECT_EQ(options.groupId, c.groupId) << c.args;
        EXPECT_EQ(options.png, c.png) << c.args;
        EXPECT_EQ(options.cursors, c.cursors) << c.args;
        EXPECT_EQ(options.force, c.force) << c.args;
    }
}

// Each line must be refused with exactly this message. --group, --id and --all are mutually
// exclusive and one of them is required. "--group -1" is taken as a bad value rather than a new
// option. "-o" as the last word is reported as lacking its value.
TEST(CommandLine, UsageErrors)
{
    const struct {
        const char* args;
        const char* error;
    } cases[] = {
        {"", "no command given"},
        {"show a.dll", "unknown command 'show'"},
        {"list", "list needs at least one FILE"},
        {"list --all a.dll", "unknown option '--all' for list"},
        {"list --json=1 a.dll", "--json takes no value"},
        {"export a.dll -o x.ico", "export needs one of --group N, --id ID or --all"},
        {"export a.dll --group 1 --all -o x", "export needs one of --group N, --id ID or --all"},
        {"export a.dll --id 3 --group 1 -o x", "export needs one of --group N, --id ID or --all"},
        {"export a.dll --group 1 --force -o x.ico", "--force needs --all or --png (a single export always replaces PATH)"},
        {"scan dir --png", "--png and --force need --export DIR"},
        {"list --png a.dll", "unknown option '--png' for list"},
        {"export a.dll --all", "export needs -o PATH"},
        {"export a.dll b.dll --all -o x", "export takes exactly one FILE"},
        {"export a.dll --group x -o y", "--group takes a group index (0, 1, ...), not 'x'"},
        {"export a.dll --group -1 -o y", "--group takes a group index (0, 1, ...), not '-1'"},
        {"export a.dll --all -o", "-o needs a value"},
        {"scan", "scan takes exactly one FOLDER"},
        {"scan a b", "scan takes exactly one FOLDER"},
        {"scan dir --mask 1G", "--mask takes a hexadecimal mask of up to 8 digits, not '1G'"},
        {"scan dir --mask 123456789", "--mask takes a hexadecimal mask of up to 8 digits, not '123456789'"},
        {"scan dir --group 1", "unknown option '--group' for scan"},
    };
    for (const auto& c : cases) {
        SCliOptions options;
        TStdStr error;
        // EXPECT rather than ASSERT, so every row is checked even after one fails.
        EXPECT_FALSE(ParseCliArguments(Split(c.args), options, error)) << c.args;
        EXPECT_EQ(error, c.error) << c.args;
    }
}

// --distinct, --name and --size: what each means, where each is taken and what it refuses.
TEST(CommandLine, SelectionOptions)
{
    // Accepted and refused lines are mixed here. A size of 0 and an empty name mean the option was
    // not given. --distinct is taken only by scan, and --name is refused by export.
    const struct {
        const char* args;
        const char* error;  // empty when accepted
        bool distinct;
        const char* name;
        std::int32_t size;
    } cases[] = {
        {"scan dir", "", false, "", 0},
        {"scan dir --distinct --name Folder --size 48", "", true, "Folder", 48},
        {"list --size=256 --name=shell32.dll a.dll", "", false, "shell32.dll", 256},
        {"list --size 16 a.dll", "", false, "", 16},
        {"list --distinct a.dll", "unknown option '--distinct' for list", false, "", 0},
        {"export a.dll --all -o x --name a", "unknown option '--name' for export", false, "", 0},
        {"scan dir --size 20", "--size takes one of 16, 24, 32, 48, 64, 128, 256, not '20'", false, "", 0},
        {"scan dir --size=0", "--size takes one of 16, 24, 32, 48, 64, 128, 256, not '0'", false, "", 0},
        {"list --size 32px a.dll", "--size takes one of 16, 24, 32, 48, 64, 128, 256, not '32px'", false, "", 0},
        {"list --name= a.dll", "--name needs a non-empty text", false, "", 0},
        {"scan dir --distinct=1", "--distinct takes no value", false, "", 0},
    };
    for (const auto& c : cases) {
        SCliOptions options;
        TStdStr error;
        // The parse must succeed exactly when the row expects no error; *c.error == '\0' tests for
        // the empty expected message.
        EXPECT_EQ(ParseCliArguments(Split(c.args), options, error), *c.error == '\0') << c.args;
        EXPECT_EQ(error, c.error) << c.args;
        // Refused rows stop here, since the option fields are checked only after a successful
        // parse.
        if (!error.empty())
            continue;
        EXPECT_EQ(options.distinct, c.distinct) << c.args;
        EXPECT_EQ(options.name, c.name) << c.args;
        EXPECT_EQ(options.size, c.size) << c.args;
    }
}

}  // namespace
}  // namespace tw
