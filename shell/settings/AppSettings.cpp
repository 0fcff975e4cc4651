#include "shell/settings/AppSettings.h"

#include <memory>

namespace tw {
namespace {
// Function-local so that it is created after the store the start-up installs and is
// therefore destroyed, and written back, before a store that lives as long as the process.
std::unique_ptr<AppSettings>& Holder()
{
    static std::unique_ptr<AppSettings> instance;
    return instance;
}
}  // namespace

AppSettings& AppSettings::Instance()
{
    auto& holder = Holder();
    if (!holder)
        holder = std::make_unique<AppSettings>();
    return *holder;
}

void AppSettings::Shutdown()
{
    Holder().reset();
}

AppSettings::AppSettings()
    : baseViewFlags(settings::kSettings, settings::kBaseViewFlags, kBaseViewFlagsDefault),
      lastOptionId(settings::kSettings, settings::kLastOptionId, kLastOptionIdDefault)
{
    Load(SettingsStore::Instance());
}

AppSettings::~AppSettings()
{
    try {
        if (loaded_)
            Save(SettingsStore::Instance());
    } catch (...) {
        // Nothing may escape the end of the process; the preferences are simply not kept.
    }
}

void AppSettings::Load(SettingsStore* store)
{
    if (!store)
        return;
    loaded_ = true;
    baseViewFlags.Load(store);
    lastOptionId.Load(store);
    sysFlags = store->GetInt(settings::kConfig, settings::kSysFlags, kSysFlagsDefault);
    folderPane = static_cast<std::int32_t>(
        store->GetInt(settings::kSettings, settings::kFolderPane, static_cast<std::uint32_t>(kFolderPaneDefault)));
    mainPane = static_cast<std::int32_t>(
        store->GetInt(settings::kSettings, settings::kMainPane, static_cast<std::uint32_t>(kMainPaneDefault)));
    startPath = store->GetString(settings::kSettings, settings::kStartPath, kStartPathDefault);
}

void AppSettings::Save(SettingsStore* store) const
{
    if (!store)
        return;
    baseViewFlags.Save(store);
    lastOptionId.Save(store);
    store->SetInt(settings::kConfig, settings::kSysFlags, sysFlags);
    store->SetInt(settings::kSettings, settings::kFolderPane, static_cast<std::uint32_t>(folderPane));
    store->SetInt(settings::kSettings, settings::kMainPane, static_cast<std::uint32_t>(mainPane));
    store->SetString(settings::kSettings, settings::kStartPath, startPath.c_str());
    store->ReplaceDamagedValues();
}

}  // namespace tw
