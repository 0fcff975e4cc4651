#include "cli/CliPlatform.h"

#include <windows.h>

#include "extraction/ExportNames.h"
#include "icon_engine/win/ResourceModule_win.h"

#include <vector>

namespace tw {
namespace {

const DWORD kNoSuchDevice = 433;  // ERROR_NO_SUCH_DEVICE, which the system has no text for

TStdStr SystemMessage(DWORD code)
{
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    TStdStr message = length ? TStdStr(text, length) : "error " + std::to_string(code);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

// "NUL", "C:\out\com1.ico" or "\\.\pipe\x": the system hands such a path to a device,
// whatever folder it names.
bool NamesDevice(const TStdStr& path)
{
    if (path.compare(0, 4, "\\\\.\\") == 0 || path.compare(0, 4, "//./") == 0)
        return true;
    TStdStr name = path.substr(path.find_last_of("\\/") + 1);
    if (name.size() >= 2 && name[1] == ':')
        name.erase(0, 2);  // "C:nul"
    return IsDeviceName(name);
}

}  // namespace

EPathKind GetPathKind(const TStdStr& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return EPathKind::kMissing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return EPathKind::kFolder;
    return (attributes & FILE_ATTRIBUTE_DEVICE) ? EPathKind::kOther : EPathKind::kFile;
}

bool MakeFolder(const TStdStr& path)
{
    if (NamesDevice(path))
        return false;
    return CreateDirectoryA(path.c_str(), nullptr) || GetPathKind(path) == EPathKind::kFolder;
}

bool CanReadFile(const TStdStr& path, TStdStr& reason)
{
    if (GetPathKind(path) == EPathKind::kFolder) {
        reason = "is a folder";
        return false;
    }
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A socket or a device node is there but opens as no file (Wine's "no such device";
        // a missing file says so with another code).
        reason = error == kNoSuchDevice ? "not a regular file" : SystemMessage(error);
        return false;
    }
    // A pipe or a console is no file to read icons from.
    const bool regular = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    if (!regular)
        reason = "not a regular file";
    return regular;
}

bool ResolveOutputFile(const TStdStr& path, TStdStr& target, TStdStr& reason)
{
    reason = "not a regular file";
    if (NamesDevice(path))
        return false;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        target = path;  // a new file
        return true;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return false;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        target = path;
        return true;
    }
    // A link: moving a new file over it would replace the link, so the file it leads to is
    // written instead.
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char resolved[MAX_PATH + 8] = {};
    const DWORD length = GetFinalPathNameByHandleA(file, resolved, sizeof(resolved), FILE_NAME_NORMALIZED);
    const bool disk = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    if (!disk || length == 0 || length >= sizeof(resolved))
        return false;
    target = resolved;
    if (target.compare(0, 4, "\\\\?\\") == 0)
        target.erase(0, 4);
    return GetPathKind(target) == EPathKind::kFile;
}

bool CanListFolder(const TStdStr& folder, TStdStr& reason)
{
    TStdStr pattern = folder;
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/')
        pattern += '\\';
    pattern += '*';
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES)
            return true;  // an empty folder
        reason = SystemMessage(error);
        return false;
    }
    FindClose(search);
    return true;
}

char PathSeparator()
{
    return '\\';
}

bool StderrIsTerminal()
{
    // A console, not a pipe or a file: GetConsoleMode fails on anything else.
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

void UsePlatformResourceLoader()
{
    SetDefaultResourceLoader(&Win32ResourceLoader());
}

TStdStr ToUtf8(const TStdStr& text)
{
    if (text.empty())
        return text;
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    std::vector<wchar_t> wide(wideLength);
    MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), wideLength);
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    TStdStr utf8(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0], length, nullptr, nullptr);
    return utf8;
}

}  // namespace tw
