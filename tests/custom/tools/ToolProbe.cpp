// A stand-in external tool: writes the command line it got and the folder it started in,
// one per line, to the file named by TW_PROBE_LOG, so that a test sees how it was started.
#include <windows.h>

#include <cstdio>

int main()
{
    char log[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("TW_PROBE_LOG", log, MAX_PATH))
        return 2;
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    std::FILE* file = std::fopen(log, "wb");
    if (!file)
        return 3;
    std::fprintf(file, "%s\n%s\n", GetCommandLineA(), folder);
    std::fclose(file);
    return 0;
}
