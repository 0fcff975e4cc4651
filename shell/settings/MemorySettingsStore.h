// A settings store that keeps its values in memory, with the registry's rules: names
// compare without regard to case, a value keeps its type, reads of the wrong type behave
// as the registry store's do. Used by tests and by builds without a registry.
#pragma once

#include "shell/settings/SettingsStore.h"

#include <map>

namespace tw {

class MemorySettingsStore : public SettingsStore {
public:
    enum class Type { String, Dword, Binary };
    struct Value {
        Type type;
        std::vector<std::uint8_t> bytes;
    };

    TStdStr GetString(const char* subkey, const char* name, const char* defaultValue) override;
    bool SetString(const char* subkey, const char* name, const char* text) override;
    std::uint32_t GetInt(const char* subkey, const char* name, std::uint32_t defaultValue) override;
    bool SetInt(const char* subkey, const char* name, std::uint32_t value) override;
    bool GetBinary(const char* subkey, const char* name, std::vector<std::uint8_t>& out) override;
    bool SetBinary(const char* subkey, const char* name, const std::uint8_t* data, std::uint32_t length) override;
    using SettingsStore::SetBinary;

    // Stores raw bytes under any type, as another program might have left them.
    void Put(const TStdStr& subkey, const TStdStr& name, Type type, std::vector<std::uint8_t> bytes);
    // Null when absent.
    const Value* Find(const TStdStr& subkey, const TStdStr& name) const;
    bool HasSubkey(const TStdStr& subkey) const;
    std::size_t Count() const { return values_.size(); }

private:
    struct NoCaseLess {
        bool operator()(const TStdStr& a, const TStdStr& b) const;
    };
    using Key = std::pair<TStdStr, TStdStr>;
    struct KeyLess {
        bool operator()(const Key& a, const Key& b) const;
    };

    std::map<Key, Value, KeyLess> values_;
    std::map<TStdStr, int, NoCaseLess> subkeys_;  // subkeys that exist, possibly empty
};

}  // namespace tw
