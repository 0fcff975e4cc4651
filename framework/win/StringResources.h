// Texts from the program's string table. A command's entry holds the status-bar prompt
// and, after a line break, the tooltip; the whole entry passes through the translation hook
// before it is split.
#pragma once

#include <windows.h>

#include <functional>

#include "framework/core/StdStr.h"

namespace tw {

// The string resource as stored, or empty when there is none.
TStdStr LoadResourceString(UINT id);

// The prompt shown in the status bar while the command is highlighted, translated.
TStdStr CommandPrompt(UINT id);

// The tooltip (and toolbar label) of the command, translated; empty when the entry has none.
TStdStr CommandTooltip(UINT id);

// Commands made at run time (external tools, languages, skins) have no string entry; their
// owners answer with the same "prompt\ntooltip" text, already in the user's words, or with
// an empty text for commands not theirs. Providers are asked in the order of their keys.
using CommandTextProvider = std::function<TStdStr(UINT id)>;
void AddCommandTextProvider(int key, CommandTextProvider provider);
void RemoveCommandTextProvider(int key);

}  // namespace tw
