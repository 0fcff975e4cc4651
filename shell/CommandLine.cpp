/*
 * Declares positional arguments and one-character options, then Parse walks the words from Split,
 * filling argument values in order and marking the options it meets. Every value starts as its
 * default, so values Parse never reaches keep it. On any failure Parse appends the error line and
 * the Usage text to messages.
 */
#include "shell/CommandLine.h"

#include <algorithm>

namespace tw {
namespace {
// Only space and tab separate words; any other character, a line break included, stays inside a
// word.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

const char* const kEndOfLine = "\r\n";

TStdStr ArgumentInUsage(const CommandLine::Argument& argument)
{
    return argument.optional ? " [" + argument.name + "]" : " " + argument.name;
}

TStdStr DefaultLine(const CommandLine::Argument& argument)
{
    return argument.optional ? "\t\t  optional argument (default='" + argument.defaultValue + "')" + kEndOfLine
                             : TStdStr();
}

CommandLine::Argument MakeArgument(TStdStr name, TStdStr description, TStdStr defaultValue, bool optional)
{
    CommandLine::Argument argument;
    argument.name = std::move(name);
    argument.description = std::move(description);
    // Copied before defaultValue is moved from on the next line; swapping the two lines would
    // leave value empty.
    argument.value = defaultValue;
    argument.defaultValue = std::move(defaultValue);
    argument.optional = optional;
    return argument;
}

// Counts required arguments wherever they stand in the list; Parse compares it with how many words
// were taken, not with their positions.
std::size_t RequiredCount(const std::vector<CommandLine::Argument>& arguments)
{
    return static_cast<std::size_t>(std::count_if(arguments.begin(), arguments.end(),
                                                  [](const CommandLine::Argument& a) { return !a.optional; }));
}
}  // namespace

CommandLine::CommandLine(TStdStr optionPrefixes, TStdStr description)
    : optionPrefixes_(std::move(optionPrefixes)), description_(std::move(description))
{
}

void CommandLine::AddArgument(TStdStr name, TStdStr description, TStdStr defaultValue, bool optional)
{
    arguments_.push_back(MakeArgument(std::move(name), std::move(description), std::move(defaultValue), optional));
}

CommandLine::Option& CommandLine::AddOption(TStdStr keyName, TStdStr description)
{
    // An empty name gives key '\0'. A second option with the same first character reuses that
    // entry: name and description are overwritten, and its arguments and present flag are kept.
    const char key = keyName.empty() ? '\0' : keyName[0];
    Option& option = options_[key];
    option.keyName = std::move(keyName);
    option.description = std::move(description);
    return option;
}

void CommandLine::AddOptionArgument(Option& option, TStdStr name, TStdStr description, TStdStr defaultValue,
                                    bool optional)
{
    option.arguments.push_back(MakeArgument(std::move(name), std::move(description), std::move(defaultValue), optional));
}

// Example: "C:\a b\p.exe" x "y z" gives C:\a b\p.exe, x and y z. A quote opens a word only at its
// start, so a"b stays one word, while "a"b gives a and b.
std::vector<TStdStr> CommandLine::Split(const TStdStr& line)
{
    std::vector<TStdStr> words;
    std::size_t pos = 0;
    const std::size_t n = line.size();

    // The program's own path: quoted, or up to the first blank.
    if (n > 0 && line[0] == '"') {
        const auto close = line.find('"', 1);
        if (close == TStdStr::npos)
            return words;
        words.push_back(line.substr(1, close - 1));
        pos = close + 1;
    } else {
        while (pos < n && !IsBlank(line[pos]))
            ++pos;
        words.push_back(line.substr(0, pos));
    }

    while (pos < n) {
        while (pos < n && IsBlank(line[pos]))
            ++pos;
        if (pos >= n)
            break;
        if (line[pos] == '"') {
            const auto close = line.find('"', pos + 1);
            if (close == TStdStr::npos)
                break;
            words.push_back(line.substr(pos + 1, close - pos - 1));
            pos = close + 1;
        } else {
            const std::size_t start = pos;
            while (pos < n && !IsBlank(line[pos]))
                ++pos;
            words.push_back(line.substr(start, pos - start));
        }
    }
    return words;
}

bool CommandLine::IsOptionPrefix(char c) const
{
    return c != '\0' && optionPrefixes_.find(c) != TStdStr::npos;
}

bool CommandLine::Parse(const std::vector<TStdStr>& words, std::vector<TStdStr>& messages)
{
    if (words.empty())
        return false;
    // A name set with SetProgramName wins over the first word.
    if (programName_.empty())
        programName_ = words[0];

    // Every failure adds two entries, the error line and the whole usage text, and makes Parse
    // return false.
    auto fail = [&](const TStdStr& line) {
        messages.push_back(programName_ + " error: " + line + kEndOfLine);
        messages.push_back(Usage());
        return false;
    };
    // With the default prefixes, a word starting with - or /, such as /tmp, counts as an option,
    // here with key t.
    auto isOption = [&](const TStdStr& word) { return !word.empty() && IsOptionPrefix(word[0]); };

    std::size_t given = 0;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const TStdStr& word = words[i];
        if (!isOption(word)) {
            // One word more than the declared positional arguments fails, even when all of them
            // are optional.
            if (given >= arguments_.size())
                return fail("Too much arguments. ");
            arguments_[given++].value = word;
            continue;
        }
        // Only the second character selects the option: -verbose matches key v, and a bare -
        // matches only an option declared with an empty name.
        const char key = word.size() > 1 ? word[1] : '\0';
        auto found = options_.find(key);
        if (found == options_.end())
            return fail("Unknown option " + word + ".");
        Option& option = found->second;
        option.present = true;
        std::size_t taken = 0;
        // Takes following non-option words up to the option's declared count, optional ones
        // included; further words go to the positional arguments. With v declaring one argument,
        // -v 3 x gives v the value 3 and the first positional x.
        while (i + 1 < words.size() && !isOption(words[i + 1]) && taken < option.arguments.size())
            option.arguments[taken++].value = words[++i];
        if (taken < RequiredCount(option.arguments))
            return fail("Too few arguments for option " + word + ".");
    }
    if (given < RequiredCount(arguments_))
        return fail("Too few arguments.");
    return true;
}

TStdStr CommandLine::Usage() const
{
    // The synopsis shows the first prefix character, while the Options section below always prints
    // a hyphen.
    const TStdStr prefix = optionPrefixes_.empty() ? TStdStr("-") : optionPrefixes_.substr(0, 1);
    TStdStr text = "Usage: " + programName_;
    // Options come out in key-character order, as options_ is a std::map; program app, option v
    // with optional level and optional path give Usage: app [-v [level]] [path].
    for (const auto& entry : options_) {
        text += " [" + prefix + entry.second.keyName;
        for (const Argument& argument : entry.second.arguments)
            text += ArgumentInUsage(argument);
        text += "]";
    }
    for (const Argument& argument : arguments_)
        text += ArgumentInUsage(argument);
    text += kEndOfLine;

    if (!options_.empty()) {
        text += TStdStr(kEndOfLine) + "Options:" + kEndOfLine;
        for (const auto& entry : options_) {
            text += "\t-" + entry.second.keyName + "\t  " + entry.second.description + kEndOfLine;
            for (const Argument& argument : entry.second.arguments)
                text += "\t " + argument.name + "\t= " + argument.description + kEndOfLine + DefaultLine(argument);
        }
    }
    if (!arguments_.empty()) {
        text += TStdStr(kEndOfLine) + "Arguments:" + kEndOfLine;
        for (const Argument& argument : arguments_)
            text += "\t" + argument.name + "\t= " + argument.description + kEndOfLine + DefaultLine(argument);
    }
    text += kEndOfLine + description_ + kEndOfLine;
    return text;
}

TStdStr CommandLine::ArgumentValue(std::size_t index) const
{
    return index < arguments_.size() ? arguments_[index].value : TStdStr();
}

const CommandLine::Option* CommandLine::FindOption(char key) const
{
    auto found = options_.find(key);
    // Points into options_; std::map keeps it valid across later AddOption calls.
    return found == options_.end() ? nullptr : &found->second;
}

}  // namespace tw
