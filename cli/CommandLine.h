// What the user asked tarnwick-cli to do, parsed from its arguments.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/StdStr.h"

namespace tw {

enum class ECliCommand { kHelp, kVersion, kList, kExport, kScan };

struct SCliOptions {
    ECliCommand command = ECliCommand::kHelp;
    bool json = false;             // list, scan
    std::vector<TStdStr> inputs;   // list: FILE...; export: FILE; scan: FOLDER
    std::int32_t group = -1;       // export --group N
    TStdStr groupId;               // export --id ID (a number or a resource name)
    bool allGroups = false;        // export --all
    bool png = false;              // export, scan: every image as a PNG file instead of .ico files
    bool cursors = false;          // list, export: cursor groups instead of icon groups
    bool force = false;            // export --all, scan --export: replace existing files
    TStdStr output;                // export -o PATH
    std::uint32_t mask = 0xFFFFFFFFu;  // scan --mask HEX
    TStdStr exportFolder;          // scan --export DIR
    bool distinct = false;         // scan --distinct
    TStdStr name;                  // list, scan --name TEXT
    std::int32_t size = 0;         // list, scan --size N (0: any size)
};

// Parses the arguments after the program name. On a usage error returns false and sets
// error to a one-line reason.
bool ParseCliArguments(const std::vector<TStdStr>& args, SCliOptions& options, TStdStr& error);

// The --help text.
extern const char kCliUsage[];

}  // namespace tw
