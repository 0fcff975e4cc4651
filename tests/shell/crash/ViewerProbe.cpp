// Stands in for Faultpost.exe: appends its command line to viewer-args.txt beside itself.
#include <windows.h>

#include <fstream>
#include <string>

int main()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder = folder.substr(0, folder.find_last_of('\\') + 1);
    std::ofstream(folder + "viewer-args.txt", std::ios::app) << GetCommandLineA() << "\n";
    return 0;
}
