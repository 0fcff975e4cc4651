// The real program, as a script sees it: exit codes, what lands on stdout and stderr, the
// files it writes; under Wine this is tarnwick-cli.exe, a console program.
#include "tests/cli/CliProcess.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace twtest {
namespace {

using CliProgram = CliFiles;

TEST_F(CliProgram, ExitCodesAndStreams)
{
    const std::string ico = Path({"group.ico"});
    const struct {
        std::vector<std::string> args;
        int code;
        std::string out;  // found in stdout
        std::string err;  // the start of stderr
    } cases[] = {
        {{"--version"}, 0, "tarnwick-cli 1.9\n", ""},
        {{}, 2, "", "tarnwick-cli: no command given\n"},
        {{"list", "--mask", "1", app}, 2, "", "tarnwick-cli: unknown option '--mask' for list\n"},
        {{"list", app}, 0, app + ": pe, 4 groups\n", ""},
        {{"list", note}, 1, "", "tarnwick-cli: " + note + ": not a module, 16-bit library or icon file\n"},
        {{"export", app, "--group", "1", "-o", ico}, 0, "", ""},
        // The fixture folder now holds group.ico too. Progress goes to a terminal only;
        // here stderr is a file.
        {{"scan", dir.Path(), "--mask", "40"}, 0, "\n6 files scanned, 3 icon groups found\n", ""},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCliProgram(c.args);
        const std::string what = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(run.code, c.code) << what << "\n" << run.err;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << what << "\n" << run.out;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << what;
        EXPECT_EQ(run.err.empty(), c.err.empty()) << what << "\n" << run.err;
    }
    const Bytes written = ReadBytesFromFile(ico);
    ASSERT_EQ(written.size(), 6 + 16 + mono.size());
    EXPECT_EQ(Bytes(written.end() - mono.size(), written.end()), mono);
}

#ifdef _WIN32
// --name lowers letters by the code page's rules: under code page 1252 an accented capital
// finds its small letter, which the native build, reading UTF-8, leaves alone.
TEST_F(CliProgram, NameFindsAccentedLettersInEitherCase)
{
    if (::GetACP() != 1252)
        GTEST_SKIP() << "code page " << ::GetACP();
    const std::string summer = Path({"\xC9t\xE9.dll"});  // "Été.dll"
    WriteBytesToFile(summer, ReadBytesFromFile(app));
    const CliRun run = RunCliProgram({"list", "--name", "\xE9T\xC9.DLL - m", summer});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find(summer + ": pe, 1 group\n  3  \xC9t\xE9.dll - MAIN  "), std::string::npos) << run.out;
}
#endif

TEST(CliProgramFile, WindowsBuildIsAConsoleProgram)
{
    const Bytes program = ReadBytesFromFile(CliProgramPath());
    ASSERT_GE(program.size(), 0x40u);
    if (program[0] != 'M' || program[1] != 'Z')
        GTEST_SKIP() << "not a Windows program";
    const std::uint32_t pe = Get32(program, 0x3C);
    ASSERT_GE(program.size(), pe + 24 + 70);
    // The subsystem field of the optional header: 3 is the console.
    EXPECT_EQ(Get16(program, pe + 24 + 68), 3);
}

}  // namespace
}  // namespace twtest
