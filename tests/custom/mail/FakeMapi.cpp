// A stand-in for mapi32.dll: records every Simple MAPI call it gets, one line each, in the
// file named by TW_MAPI_LOG. MAPISendMail answers with TW_MAPI_SEND_RESULT (default 0);
// the name "nobody" does not resolve.
#include <windows.h>
#include <mapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Opens, appends and closes the file for every line, so lines from successive calls, and from
// other processes given the same variable, collect in one file. With the variable unset, nothing
// is logged.
void Log(const std::string& line)
{
    char path[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("TW_MAPI_LOG", path, MAX_PATH))
        return;
    if (std::FILE* file = std::fopen(path, "ab")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

std::string Text(const char* text)
{
    // Null pointers are written as "(null)", so the log shows which fields a caller left unset.
    return text ? text : "(null)";
}

}  // namespace

extern "C" {

ULONG WINAPI MAPILogon(ULONG_PTR, LPSTR profile, LPSTR password, FLAGS flags, ULONG, LPLHANDLE session)
{
    Log("MAPILogon " + Text(profile) + " " + Text(password) + " flags=" + std::to_string(flags));
    *session = 7;
    return SUCCESS_SUCCESS;
}

ULONG WINAPI MAPIResolveName(LHANDLE session, ULONG_PTR, LPSTR name, FLAGS, ULONG, lpMapiRecipDesc* entry)
{
    Log("MAPIResolveName " + std::to_string(session) + " " + Text(name));
    // A null name or "nobody" fails, and no entry is handed back.
    if (!name || std::strcmp(name, "nobody") == 0)
        return MAPI_E_UNKNOWN_RECIPIENT;
    // One zeroed block holds the descriptor with the copied name right after it, so a single
    // MAPIFreeBuffer releases both. Name and address point to the same copy.
    auto* desc = static_cast<MapiRecipDesc*>(std::calloc(1, sizeof(MapiRecipDesc) + std::strlen(name) + 1));
    char* copy = reinterpret_cast<char*>(desc + 1);
    std::strcpy(copy, name);
    desc->lpszName = copy;
    desc->lpszAddress = copy;
    *entry = desc;
    return SUCCESS_SUCCESS;
}

ULONG WINAPI MAPISendMail(LHANDLE session, ULONG_PTR, lpMapiMessage message, FLAGS flags, ULONG)
{
    std::string line = "MAPISendMail " + std::to_string(session) + " flags=" + std::to_string(flags) +
                       " subject=" + Text(message->lpszSubject) + " from=" +
                       (message->lpOriginator ? Text(message->lpOriginator->lpszName) : "-") + " to=";
    // Each recipient is written as class:name followed by a comma, for example "1:friend,". With
    // no recipients, "to=" stays empty.
    for (ULONG i = 0; i < message->nRecipCount; ++i)
        line += std::to_string(message->lpRecips[i].ulRecipClass) + ":" + Text(message->lpRecips[i].lpszName) + ",";
    line += " files=";
    for (ULONG i = 0; i < message->nFileCount; ++i)
        line += Text(message->lpFiles[i].lpszPathName) + "|" + Text(message->lpFiles[i].lpszFileName) + "|" +
                std::to_string(static_cast<long>(message->lpFiles[i].nPosition)) + ",";
    Log(line);
    Log("body=" + Text(message->lpszNoteText));
    char result[16] = {};
    // The variable's text is parsed as a decimal code, so "14" gives 14; when the variable is
    // unset, the result is success.
    return GetEnvironmentVariableA("TW_MAPI_SEND_RESULT", result, sizeof(result)) ? std::strtoul(result, nullptr, 10)
                                                                                   : SUCCESS_SUCCESS;
}

ULONG WINAPI MAPILogoff(LHANDLE session, ULONG_PTR, FLAGS, ULONG)
{
    Log("MAPILogoff " + std::to_string(session));
    return SUCCESS_SUCCESS;
}

ULONG WINAPI MAPIFreeBuffer(LPVOID buffer)
{
    Log("MAPIFreeBuffer");
    std::free(buffer);
    return SUCCESS_SUCCESS;
}

}  // extern "C"
