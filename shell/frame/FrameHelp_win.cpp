/*
 * Builds the help file's path from the program folder and passes it, with the topic appended,
 * either to a caller installed by tests or to HTML Help, which is loaded from hhctrl.ocx when
 * first needed.
 */
#include "shell/frame/FrameHelp.h"

#include "framework/win/Handles.h"
#include "shell/ProgramLocation.h"

namespace tw {
namespace help {
namespace {

using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

void CallHtmlHelp(HWND owner, const std::string& fileAndTopic, UINT command)
{
    // Loaded once and kept: HTML Help windows live on after the call returns.
    static CModule library;
    // Loading is retried on each call until it succeeds; once loaded, the module stays for the
    // rest of the process.
    if (!library)
        library.Reset(::LoadLibraryA("hhctrl.ocx"));
    auto htmlHelp =
        library ? reinterpret_cast<HtmlHelpFunction>(::GetProcAddress(library.Get(), "HtmlHelpA")) : nullptr;
    if (htmlHelp)
        htmlHelp(owner, fileAndTopic.c_str(), command, 0);
}

HelpCaller& Caller()
{
    static HelpCaller caller;
    return caller;
}

}  // namespace

void SetHelpCaller(HelpCaller caller)
{
    Caller() = std::move(caller);
}

void ShowTopic(HWND owner, const char* topic, UINT command)
{
    std::string file = ProgramLocation::Instance().ProgramFolder() + kFileName;
    // A missing file returns before any library is loaded or any caller is run.
    if (::GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    if (Caller())
        Caller()(owner, file + topic, command);
    else
        CallHtmlHelp(owner, file + topic, command);
}

}  // namespace help
}  // namespace tw
