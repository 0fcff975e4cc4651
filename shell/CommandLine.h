// A small general-purpose command-line parser: splits the raw line into words, matches
// options and positional arguments against the declared set and produces error lines and
// a usage text. Never throws.
#pragma once

#include "framework/core/StdStr.h"

#include <map>
#include <vector>

namespace tw {

class CommandLine {
public:
    struct Argument {
        TStdStr name;
        TStdStr description;
        TStdStr value;
        TStdStr defaultValue;
        bool optional = true;
    };
    struct Option {
        TStdStr keyName;
        TStdStr description;
        bool present = false;
        std::vector<Argument> arguments;
    };

    explicit CommandLine(TStdStr optionPrefixes = "-/", TStdStr description = TStdStr());

    void SetProgramName(TStdStr name) { programName_ = std::move(name); }
    const TStdStr& ProgramName() const { return programName_; }
    void SetDescription(TStdStr description) { description_ = std::move(description); }

    // An optional positional argument; its value starts as the default.
    void AddArgument(TStdStr name, TStdStr description, TStdStr defaultValue, bool optional = true);
    // An option named by one key character (the first of keyName).
    Option& AddOption(TStdStr keyName, TStdStr description);
    // An argument of a declared option.
    void AddOptionArgument(Option& option, TStdStr name, TStdStr description, TStdStr defaultValue,
                           bool optional = true);

    // Words of a raw command line; the first is the program. A quoted word loses its quotes;
    // a quote that is never closed ends the split (and drops the program when it is the first).
    static std::vector<TStdStr> Split(const TStdStr& commandLine);

    // On failure messages receives the error line and the usage text. Values assigned
    // before the failing word are kept.
    bool Parse(const std::vector<TStdStr>& words, std::vector<TStdStr>& messages);
    bool Parse(const TStdStr& commandLine, std::vector<TStdStr>& messages) { return Parse(Split(commandLine), messages); }

    TStdStr Usage() const;

    std::size_t ArgumentCount() const { return arguments_.size(); }
    // Value of the positional argument at index; empty when there is none.
    TStdStr ArgumentValue(std::size_t index) const;
    // The option of a key character; null when undeclared.
    const Option* FindOption(char key) const;

private:
    bool IsOptionPrefix(char c) const;

    TStdStr optionPrefixes_;
    TStdStr description_;
    TStdStr programName_;
    std::map<char, Option> options_;
    std::vector<Argument> arguments_;
};

}  // namespace tw
