// A program that changes the shared preferences and ends normally: they must reach the
// registry at process end. Argument: the product key name to use.
#include "shell/settings/AppSettings.h"
#include "shell/settings/RegistrySettingsStore_win.h"

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    // Installed before AppSettings is first used, so it outlives it, as in the program.
    static tw::RegistrySettingsStore store("Vexmoor", argv[1]);
    tw::SettingsStore::SetInstance(&store);
    tw::AppSettings& settings = tw::AppSettings::Instance();
    settings.folderPane = 123;
    settings.startPath = "d:\\exit";
    settings.sysFlags |= 0x80000002;
    return 0;
}
