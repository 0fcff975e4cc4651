/*
 * Turns the arguments after the program name into an SCliOptions, or into a one-line usage error.
 * ParseCliArguments first looks through every argument, up to a bare "--", for --help or
 * --version. Then it takes the first argument as the verb and walks the rest. Words that are not
 * options become inputs. Each option is looked up in the verb's rule table to learn whether it
 * needs a value, given either after "=" or as the next argument, and ApplyOption stores it.
 * CheckInputs then enforces the combinations each command needs.
 */
#include "cli/CommandLine.h"

#include <cstdlib>
#include <cstring>

#include "icon_engine/GroupSummary.h"

namespace tw {

// Printed for --help; the options it names for each command are the ones in the rule tables below.
const char kCliUsage[] =
    "Usage:\n"
    "  tarnwick-cli list [--json] [--cursors] [--name TEXT] [--size N] FILE...\n"
    "  tarnwick-cli export FILE (--group N | --id ID | --all) [--png] [--cursors] [--force] -o PATH\n"
    "  tarnwick-cli scan FOLDER [--mask HEX] [--name TEXT] [--size N] [--distinct] [--json]\n"
    "                   [--export DIR [--png] [--force]]\n"
    "  tarnwick-cli --help | --version\n"
    "\n"
    "list    every icon group of each file, with its images (--json: one object per file)\n"
    "export  group N of FILE as the .ico file PATH, or every group (--all) into the folder\n"
    "        PATH, named after the groups; existing files get a numbered name instead\n"
    "        unless --force is given. --id takes the group's id or name as its label shows\n"
    "        it. --png writes every image of the group(s) as <label>-<w>x<h>.png into the\n"
    "        folder PATH. --cursors works on cursor groups (.cur files) instead of icons\n"
    "scan    every non-hidden file below FOLDER; lists the groups whose colour classes\n"
    "        share a bit with --mask (default ffffffff), and with --export saves them to DIR\n"
    "        (--png: their images as PNG files; --force: replacing existing files)\n"
    "        classes: 01 Win XP, 02 16.8M, 08 256, 10 16, 20 4, 40 Mono\n"
    "        --distinct lists each group once, however many files hold the same images,\n"
    "        with its number of copies (and exports it once)\n"
    "--name  keeps the groups whose name or file name contains TEXT, in any letter case\n"
    "--size  keeps the groups with an N x N image: 16, 24, 32, 48, 64, 128 or 256\n"
    "\n"
    "Exit codes: 0 success, 1 a file yielded no icon group or an output could not be\n"
    "written, 2 usage error.\n";

namespace {

// Accepts only 1 to 9 decimal digits, with no sign or spaces, so the value fits in int32 (at most
// 999999999) and strtol cannot overflow; "", "-1" and "+3" are rejected and value is left
// untouched.
bool ParseGroupIndex(const TStdStr& text, std::int32_t& value)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != TStdStr::npos)
        return false;
    value = static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
    return true;
}

// Strips a leading 0x or 0X only when digits follow it: "0x" alone keeps its 'x' and then fails
// the hex test. At most 8 hex digits fit 32 bits, so "0xffffffff" gives 0xFFFFFFFF.
bool ParseMask(TStdStr text, std::uint32_t& value)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.erase(0, 2);
    if (text.empty() || text.size() > 8 || text.find_first_not_of("0123456789abcdefABCDEF") != TStdStr::npos)
        return false;
    value = static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
    return true;
}

// Which options a command takes and whether each needs a value.
struct SOptionRule {
    const char* name;
    // True when the option consumes a value, either after "=" or as the following argument.
    bool takesValue;
};

// Each command accepts only the names in its own table; for export, -o and --output are the same
// option.
const SOptionRule kListOptions[] = {{"--json", false}, {"--cursors", false}, {"--name", true}, {"--size", true}};
const SOptionRule kExportOptions[] = {{"--group", true}, {"--id", true},      {"--all", false},     {"-o", true},
                                      {"--output", true}, {"--png", false},   {"--cursors", false}, {"--force", false}};
const SOptionRule kScanOptions[] = {{"--mask", true},     {"--json", false}, {"--export", true}, {"--png", false},
                                    {"--force", false},   {"--distinct", false}, {"--name", true}, {"--size", true}};

// A linear search; the returned pointer points into a static table, so it stays valid.
template <std::size_t N>
const SOptionRule* FindOption(const SOptionRule (&options)[N], const TStdStr& name)
{
    for (const SOptionRule& option : options)
        if (name == option.name)
            return &option;
    return nullptr;
}

// Any other command has no option table, so every option is unknown for it.
const SOptionRule* FindOption(ECliCommand command, const TStdStr& name)
{
    switch (command) {
    case ECliCommand::kList:
        return FindOption(kListOptions, name);
    case ECliCommand::kExport:
        return FindOption(kExportOptions, name);
    case ECliCommand::kScan:
        return FindOption(kScanOptions, name);
    default:
        return nullptr;
    }
}

// --distinct, --name and --size: which of the groups read are listed.
bool ApplySelectionOption(const TStdStr& name, const TStdStr& value, SCliOptions& options, TStdStr& error)
{
    // The caller routes only these three names here, so the final else handles --size.
    if (name == "--distinct") {
        options.distinct = true;
    } else if (name == "--name") {
        // The empty text is still stored, but the set error makes the call return false.
        if (value.empty())
            error = "--name needs a non-empty text";
        options.name = value;
    } else {
        std::int32_t size = 0;
        // Reuses the index parser for the digits; a zero from SizeClassOf marks a size outside the
        // accepted list, so "20" parses but is rejected.
        if (!ParseGroupIndex(value, size) || SizeClassOf(size) == 0)
            error = "--size takes one of 16, 24, 32, 48, 64, 128, 256, not '" + value + "'";
        options.size = size;
    }
    // The error is empty on entry, because ParseCliArguments clears it and stops at the first
    // failure.
    return error.empty();
}

// The name has already been checked against the command's table, and value is empty for options
// that take none.
bool ApplyOption(const TStdStr& name, const TStdStr& value, SCliOptions& options, TStdStr& error)
{
    if (name == "--distinct" || name == "--name" || name == "--size")
        return ApplySelectionOption(name, value, options, error);
    if (name == "--json") {
        options.json = true;
    } else if (name == "--all") {
        options.allGroups = true;
    } else if (name == "--png") {
        options.png = true;
    } else if (name == "--cursors") {
        options.cursors = true;
    } else if (name == "--force") {
        options.force = true;
    } else if (name == "--id") {
        if (value.empty()) {
            error = "--id takes a group id or name";
            return false;
        }
        options.groupId = value;
    } else if (name == "--group") {
        // Parses straight into options.group, which keeps its -1 when the text is rejected.
        if (!ParseGroupIndex(value, options.group)) {
            error = "--group takes a group index (0, 1, ...), not '" + value + "'";
            return false;
        }
    } else if (name == "-o" || name == "--output") {
        // Paths are stored first; the check below then rejects an empty one for all three path
        // options.
        options.output = value;
    } else if (name == "--mask") {
        if (!ParseMask(value, options.mask)) {
            error = "--mask takes a hexadecimal mask of up to 8 digits, not '" + value + "'";
            return false;
        }
    } else if (name == "--export") {
        options.exportFolder = value;
    }
    // Catches "--output=" or -o "", which reach here with an empty value.
    if ((name == "-o" || name == "--output" || name == "--export") && value.empty()) {
        error = name + " needs a non-empty path";
        return false;
    }
    return true;
}

// Only called while the command is list, export or scan, so the default stands for scan.
const char* CommandName(ECliCommand command)
{
    switch (command) {
    case ECliCommand::kList:
        return "list";
    case ECliCommand::kExport:
        return "export";
    default:
        return "scan";
    }
}

bool CheckInputs(const SCliOptions& options, TStdStr& error)
{
    switch (options.command) {
    case ECliCommand::kList:
        if (options.inputs.empty())
            error = "list needs at least one FILE";
        break;
    case ECliCommand::kExport:
        // --group leaves group at -1 unless given, so the sum counts how many of the three
        // selectors were used; for example, "--group 2 --all" sums to 2 and is rejected.
        if (options.inputs.size() != 1)
            error = "export takes exactly one FILE";
        else if (int{options.allGroups} + int{options.group >= 0} + int{!options.groupId.empty()} != 1)
            error = "export needs one of --group N, --id ID or --all";
        else if (options.output.empty())
            error = "export needs -o PATH";
        else if (options.force && !options.allGroups && !options.png)
            error = "--force needs --all or --png (a single export always replaces PATH)";
        break;
    case ECliCommand::kScan:
        // Needs one FOLDER; --png and --force only act on an export, so they need --export DIR.
        if (options.inputs.size() != 1)
            error = "scan takes exactly one FOLDER";
        else if ((options.png || options.force) && options.exportFolder.empty())
            error = "--png and --force need --export DIR";
        break;
    default:
        break;
    }
    return error.empty();
}

}  // namespace

bool ParseCliArguments(const std::vector<TStdStr>& args, SCliOptions& options, TStdStr& error)
{
    // Both outputs are reset, so nothing from an earlier call remains.
    options = SCliOptions();
    error.clear();
    // --help and --version win wherever they stand, so "tarnwick-cli export --help" helps.
    for (const TStdStr& arg : args) {
        // Anything after a bare "--" is an input, so a file named --help written there does not
        // trigger help.
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h") {
            options.command = ECliCommand::kHelp;
            return true;
        }
        if (arg == "--version") {
            options.command = ECliCommand::kVersion;
            return true;
        }
    }
    if (args.empty()) {
        error = "no command given";
        return false;
    }
    // The verb must come first, so "tarnwick-cli --json list" fails with unknown command '--json'.
    const TStdStr& verb = args[0];
    if (verb == "list")
        options.command = ECliCommand::kList;
    else if (verb == "export")
        options.command = ECliCommand::kExport;
    else if (verb == "scan")
        options.command = ECliCommand::kScan;
    else {
        error = "unknown command '" + verb + "'";
        return false;
    }

    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const TStdStr& arg = args[i];
        // A lone "-" and any word not starting with '-' are inputs, as is every argument after
        // "--".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.inputs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        TStdStr name = arg, value;
        const std::size_t equals = arg.find('=');
        // Only a long option splits, and it splits at the first '=': "--name=a=b" gives the name
        // "--name" and the value "a=b", while "-o=x" stays one unknown name.
        const bool inlineValue = arg.compare(0, 2, "--") == 0 && equals != TStdStr::npos;
        if (inlineValue) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        const SOptionRule* option = FindOption(options.command, name);
        if (!option) {
            error = "unknown option '" + name + "' for " + CommandName(options.command);
            return false;
        }
        // The next argument is taken even when it starts with '-': "--name --json" uses "--json"
        // as the name text.
        if (option->takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            value = args[++i];
        } else if (!option->takesValue && inlineValue) {
            error = name + " takes no value";
            return false;
        }
        if (!ApplyOption(name, value, options, error))
            return false;
    }
    // Combinations can only be checked once every option has been read.
    return CheckInputs(options, error);
}

}  // namespace tw
