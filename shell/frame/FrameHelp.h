// The help file Tarnwick.chm beside the program, shown with HTML Help (hhctrl.ocx, loaded
// on first use). Help > User Manual and F1 open its introduction; the Select Language page
// opens the topic on writing language files.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace tw {
namespace help {

constexpr const char kFileName[] = "Tarnwick.chm";
constexpr const char kIntroTopic[] = "::/intro.htm";
constexpr const char kLocalizationTopic[] = "::/localization.htm";
constexpr UINT kDisplayToc = 0x0001;  // HH_DISPLAY_TOC: the topic with the contents beside it

// Calls HTML Help with the help file's full path followed by the topic. Tests replace it to
// see the call; an empty function restores HTML Help.
using HelpCaller = std::function<void(HWND owner, const std::string& fileAndTopic, UINT command)>;
void SetHelpCaller(HelpCaller caller);

// Shows a topic of the help file in the program's folder. Nothing happens when the file or
// HTML Help is missing: an empty help window helps nobody.
void ShowTopic(HWND owner, const char* topic, UINT command = kDisplayToc);

}  // namespace help
}  // namespace tw
