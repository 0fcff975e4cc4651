// Faultpost.exe, the crash report viewer. Started after a crash as
//   Faultpost.exe "<program file name>" ["<report path>"]
// it shows the report: the one named, or ERRORLOG.TXT beside the viewer. It reads at most
// a few megabytes of it, whatever the file holds, and never starts the program again.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/win/Handles.h"
#include "shell/CommandLine.h"
#include "shell/faultpost/FaultpostDialog_win.h"
#include "shell/faultpost/ReportText.h"

namespace {

std::string OwnFolder()
{
    char path[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string own(path, length < MAX_PATH ? length : 0);
    return own.substr(0, own.find_last_of('\\') + 1);
}

std::string ReportPath()
{
    tw::CommandLine commandLine("-/");
    commandLine.AddArgument("program", "", "");
    commandLine.AddArgument("report", "", "");
    std::vector<TStdStr> messages;
    commandLine.Parse(::GetCommandLineA(), messages);
    std::string report = commandLine.ArgumentValue(1);
    return report.empty() ? OwnFolder() + "ERRORLOG.TXT" : report;
}

std::string ReadReport(const std::string& path)
{
    tw::CKernelHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size = {};
    if (!file || !::GetFileSizeEx(file.Get(), &size))
        return "The crash report " + path + " could not be opened.\r\n";
    unsigned long long fileSize = static_cast<unsigned long long>(size.QuadPart);
    std::string bytes(fileSize < tw::report::kMaxReportBytes ? static_cast<std::size_t>(fileSize)
                                                             : tw::report::kMaxReportBytes,
                      '\0');
    DWORD read = 0;
    if (!bytes.empty() && !::ReadFile(file.Get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr))
        read = 0;
    bytes.resize(read);
    return tw::report::ShowableText(bytes, fileSize);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    std::string path = ReportPath();
    tw::CFaultpostDialog dialog(path, ReadReport(path));
    return dialog.DoModal(nullptr) == -1 ? 1 : 0;
}
