// The settings store on the Windows registry: HKEY_CURRENT_USER\software\<company>\<product>.
// No handle stays open between calls; every operation opens the key chain, does its one
// read or write and closes everything again. A value of the wrong type (text, DWORD,
// binary) or larger than any value the program writes reads as absent, and is remembered
// until the program writes it or ReplaceDamagedValues puts a sane one in its place.
#pragma once

#include "shell/ProductIdentity.h"
#include "shell/settings/SettingsStore.h"

#include <windows.h>

#include <mutex>
#include <vector>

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
    void ReplaceDamagedValues() override;

    // "software\<company>\<product>", for code and tests that look at the key itself.
    TStdStr ProductKeyPath() const;

private:
    HKEY Hive() const;
    HKEY OpenProductKey() const;            // null on failure; the caller closes it
    HKEY OpenSubkey(const char* subkey) const;

    enum class Kind { kText, kNumber, kBytes };
    // The value's type and size when it exists; false when it does not. A value that
    // exists but does not suit kind is noted as damaged, with the default it read as.
    bool Usable(HKEY key, const char* subkey, const char* name, Kind kind, const TStdStr& text,
                std::uint32_t number, DWORD& size);
    void Written(const char* subkey, const char* name);

    struct DamagedValue {
        TStdStr subkey;
        TStdStr name;
        Kind kind;
        TStdStr text;
        std::uint32_t number;
    };

    TStdStr company_;
    TStdStr product_;
    bool currentUser_ = true;
    std::mutex damagedLock_;  // the update check reads its address on a thread of its own
    std::vector<DamagedValue> damaged_;
};

}  // namespace tw
