/*
 * Keeps every value as a typed byte vector in one map, ordered case-insensitively by subkey and
 * then by name, and keeps a second map of subkeys so that a subkey can exist with no values.
 * Strings are stored with their terminating NUL and integers as four little-endian bytes. Reads
 * and writes record their subkey as existing; only SetString with a null name removes one.
 */
#include "shell/settings/MemorySettingsStore.h"

#include "shell/TextCase.h"

#include <cstring>

namespace tw {
namespace {
// A null subkey, name or default becomes the empty string, so null names are stored under "".
TStdStr Safe(const char* text)
{
    return text ? TStdStr(text) : TStdStr();
}
}  // namespace

bool MemorySettingsStore::NoCaseLess::operator()(const TStdStr& a, const TStdStr& b) const
{
    return CompareNoCase(a, b) < 0;
}

bool MemorySettingsStore::KeyLess::operator()(const Key& a, const Key& b) const
{
    const int c = CompareNoCase(a.first, b.first);
    return c != 0 ? c < 0 : CompareNoCase(a.second, b.second) < 0;
}

TStdStr MemorySettingsStore::GetString(const char* subkey, const char* name, const char* defaultValue)
{
    // A read records the subkey even when the value is missing, matching the registry store, whose
    // reads create the key through RegCreateKeyExA.
    subkeys_[Safe(subkey)] = 1;
    const Value* v = Find(Safe(subkey), Safe(name));
    if (!v)
        return Safe(defaultValue);
    TStdStr text(v->bytes.begin(), v->bytes.end());
    // The text is cut at the first NUL, so "ab" stored as {'a','b',0} reads back as "ab", while
    // bytes put without a terminator come back whole.
    return text.substr(0, text.find('\0'));
}

bool MemorySettingsStore::SetString(const char* subkey, const char* name, const char* text)
{
    const TStdStr sub = Safe(subkey);
    if (!name) {
        // Deleting a subkey removes each value whose subkey matches without regard to case, then
        // the subkey itself; the result tells whether the subkey existed.
        for (auto it = values_.begin(); it != values_.end();) {
            if (CompareNoCase(it->first.first, sub) == 0)
                it = values_.erase(it);
            else
                ++it;
        }
        return subkeys_.erase(sub) > 0;
    }
    subkeys_[sub] = 1;
    if (!text)
        return values_.erase(Key(sub, name)) > 0;
    std::vector<std::uint8_t> bytes(text, text + std::strlen(text) + 1);
    Put(sub, name, Type::String, std::move(bytes));
    return true;
}

std::uint32_t MemorySettingsStore::GetInt(const char* subkey, const char* name, std::uint32_t defaultValue)
{
    subkeys_[Safe(subkey)] = 1;
    const Value* v = Find(Safe(subkey), Safe(name));
    if (!v || v->bytes.size() > 4)
        return defaultValue;
    std::uint32_t value = 0;
    // Up to four stored bytes are joined little-endian: {0x34, 0x12} reads as 0x1234, and an empty
    // value reads as 0.
    for (std::size_t i = 0; i < v->bytes.size(); ++i)
        value |= static_cast<std::uint32_t>(v->bytes[i]) << (8 * i);
    return value;
}

bool MemorySettingsStore::SetInt(const char* subkey, const char* name, std::uint32_t value)
{
    std::vector<std::uint8_t> bytes(4);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    Put(Safe(subkey), Safe(name), Type::Dword, std::move(bytes));
    return true;
}

bool MemorySettingsStore::GetBinary(const char* subkey, const char* name, std::vector<std::uint8_t>& out)
{
    subkeys_[Safe(subkey)] = 1;
    const Value* v = Find(Safe(subkey), Safe(name));
    if (!v)
        return false;
    // An empty value reports success but leaves out as it was, as the registry store does.
    if (!v->bytes.empty())
        out = v->bytes;
    return true;
}

bool MemorySettingsStore::SetBinary(const char* subkey, const char* name, const std::uint8_t* data,
                                    std::uint32_t length)
{
    // Null data is accepted only with a zero length, which is what the vector overload passes for
    // an empty vector.
    if (!data && length != 0)
        return false;
    Put(Safe(subkey), Safe(name), Type::Binary, std::vector<std::uint8_t>(data, data + length));
    return true;
}

void MemorySettingsStore::Put(const TStdStr& subkey, const TStdStr& name, Type type, std::vector<std::uint8_t> bytes)
{
    subkeys_[subkey] = 1;
    values_[Key(subkey, name)] = Value{type, std::move(bytes)};
}

const MemorySettingsStore::Value* MemorySettingsStore::Find(const TStdStr& subkey, const TStdStr& name) const
{
    auto it = values_.find(Key(subkey, name));
    return it == values_.end() ? nullptr : &it->second;
}

bool MemorySettingsStore::HasSubkey(const TStdStr& subkey) const
{
    return subkeys_.count(subkey) > 0;
}

}  // namespace tw
