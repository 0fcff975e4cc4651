// The settings store on the Windows registry: HKEY_CURRENT_USER\software\<company>\<product>.
// No handle stays open between calls; every operation opens the key chain, does its one
// read or write and closes everything again.
#pragma once

#include "shell/ProductIdentity.h"
#include "shell/settings/SettingsStore.h"

#include <windows.h>

namespace tw {

class RegistrySettingsStore : public SettingsStore {
public:
    explicit RegistrySettingsStore(TStdStr company = tw::product::kCompany, TStdStr product = tw::product::kName);

    void SetCompany(TStdStr company) { company_ = std::move(company); }
    void SetProduct(TStdStr product) { product_ = std::move(product); }
    // The program always keeps its settings per user; clear selects HKEY_LOCAL_MACHINE.
    void SetCurrentUser(bool currentUser) { currentUser_ = currentUser; }

    TStdStr GetString(const char* subkey, const char* name, const char* defaultValue) override;
    bool SetString(const char* subkey, const char* name, const char* text) override;
    std::uint32_t GetInt(const char* subkey, const char* name, std::uint32_t defaultValue) override;
    bool SetInt(const char* subkey, const char* name, std::uint32_t value) override;
    bool GetBinary(const char* subkey, const char* name, std::vector<std::uint8_t>& out) override;
    bool SetBinary(const char* subkey, const char* name, const std::uint8_t* data, std::uint32_t length) override;
    using SettingsStore::SetBinary;

    // "software\<company>\<product>", for code and tests that look at the key itself.
    TStdStr ProductKeyPath() const;

private:
    HKEY Hive() const;
    HKEY OpenProductKey() const;            // null on failure; the caller closes it
    HKEY OpenSubkey(const char* subkey) const;

    TStdStr company_;
    TStdStr product_;
    bool currentUser_ = true;
};

}  // namespace tw
