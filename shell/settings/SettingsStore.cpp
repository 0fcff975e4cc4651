/*
 * Keeps the installed store in one atomic pointer that Instance reads and SetInstance replaces. A
 * store clears that pointer when it is destroyed while installed. IntSetting and StringSetting
 * bind one value to a variable, and their Load passes the variable's current value as the default.
 */
#include "shell/settings/SettingsStore.h"

#include <atomic>

namespace tw {
namespace {
std::atomic<SettingsStore*> g_store{nullptr};
}

SettingsStore::~SettingsStore()
{
    // compare_exchange_strong overwrites its first argument when it fails, hence the local copy.
    // The pointer becomes null only when this store is the one installed.
    SettingsStore* self = this;
    g_store.compare_exchange_strong(self, nullptr);
}

bool SettingsStore::SetBinary(const char* subkey, const char* name, const std::vector<std::uint8_t>& data)
{
    // An empty vector passes null data with length zero, the one null combination both stores
    // accept.
    return SetBinary(subkey, name, data.empty() ? nullptr : data.data(), static_cast<std::uint32_t>(data.size()));
}

SettingsStore* SettingsStore::Instance()
{
    return g_store.load();
}

void SettingsStore::SetInstance(SettingsStore* store)
{
    g_store.store(store);
}

IntSetting::IntSetting(TStdStr subkey, TStdStr name, std::uint32_t defaultValue)
    : subkey(std::move(subkey)), name(std::move(name)), value(defaultValue)
{
}

void IntSetting::Load(SettingsStore* store)
{
    // Because the current value is the default, a missing or unusable value leaves what was held.
    if (store)
        value = store->GetInt(subkey.c_str(), name.c_str(), value);
}

bool IntSetting::Save(SettingsStore* store) const
{
    return store && store->SetInt(subkey.c_str(), name.c_str(), value);
}

StringSetting::StringSetting(TStdStr subkey, TStdStr name, TStdStr defaultValue)
    : subkey(std::move(subkey)), name(std::move(name)), value(std::move(defaultValue))
{
}

void StringSetting::Load(SettingsStore* store)
{
    if (store)
        value = store->GetString(subkey.c_str(), name.c_str(), value.c_str());
}

bool StringSetting::Save(SettingsStore* store) const
{
    return store && store->SetString(subkey.c_str(), name.c_str(), value.c_str());
}

}  // namespace tw
