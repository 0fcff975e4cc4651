/*
 * Maps each store call onto a fresh chain of registry handles: the hive, then "software", which is
 * only opened, then the company, product and subkey keys, which are created when missing. The
 * intermediate handles are held in CRegKey, and the handle returned to the caller is the caller's
 * to close. Reads first ask Usable for the value's type and size without fetching it. A value that
 * exists but does not suit the read is recorded in a mutex-guarded list together with the default
 * the caller supplied. Every write first calls Written, which drops the matching records, so
 * ReplaceDamagedValues at close rewrites only values the program left alone.
 */
#include "shell/settings/RegistrySettingsStore_win.h"

#include "framework/win/Handles.h"

namespace tw {
namespace {
constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;
// Far more than any value the program writes (paths, names, addresses; records of a few
// dozen bytes): anything larger was not written by it and is not worth reading.
constexpr DWORD kMaxTextBytes = 4096;
// Binary values of up to 0x10000 bytes are read; larger ones count as damaged.
constexpr DWORD kMaxBinaryBytes = 0x10000;

// Opens the named key below parent, creating it when missing, and returns null on any failure so
// that callers test the handle instead of an error code.
HKEY CreateKey(HKEY parent, const char* name)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(parent, name, 0, nullptr, 0, kAccess, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}
}  // namespace

RegistrySettingsStore::RegistrySettingsStore(TStdStr company, TStdStr product)
    : company_(std::move(company)), product_(std::move(product))
{
}

HKEY RegistrySettingsStore::Hive() const
{
    return currentUser_ ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

TStdStr RegistrySettingsStore::ProductKeyPath() const
{
    return "software\\" + company_ + "\\" + product_;
}

HKEY RegistrySettingsStore::OpenProductKey() const
{
    // Without an existing "software" key nothing is created and every read falls back to its
    // default. The company and product keys are created on demand, so even a first read leaves
    // them in place.
    CRegKey software;
    if (RegOpenKeyExA(Hive(), "software", 0, kAccess, software.Out()) != ERROR_SUCCESS)
        return nullptr;
    CRegKey company(CreateKey(software.Get(), company_.c_str()));
    if (!company)
        return nullptr;
    return CreateKey(company.Get(), product_.c_str());
}

HKEY RegistrySettingsStore::OpenSubkey(const char* subkey) const
{
    CRegKey product(OpenProductKey());
    if (!product)
        return nullptr;
    // A null subkey becomes the empty name, for which RegCreateKeyExA returns a new handle to the
    // product key itself.
    return CreateKey(product.Get(), subkey ? subkey : "");
}

bool RegistrySettingsStore::Usable(HKEY key, const char* subkey, const char* name, Kind kind, const TStdStr& text,
                                   std::uint32_t number, DWORD& size)
{
    DWORD type = REG_NONE;
    size = 0;
    // The query uses a null buffer and returns only the type and byte size. A missing value, or
    // any other failure, yields false and leaves no damage record.
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    bool fits = false;
    switch (kind) {
    case Kind::kText:
        fits = (type == REG_SZ || type == REG_EXPAND_SZ) && size <= kMaxTextBytes;
        break;
    case Kind::kNumber:
        fits = type == REG_DWORD && size == 4;
        break;
    case Kind::kBytes:
        fits = type == REG_BINARY && size <= kMaxBinaryBytes;
        break;
    }
    if (fits)
        return true;
    const TStdStr keyName = subkey ? subkey : "";
    const TStdStr valueName = name ? name : "";
    // Each subkey and name is recorded at most once. The default from the first unusable read is
    // kept, so a later read with another default does not change what is written back.
    std::lock_guard<std::mutex> lock(damagedLock_);
    for (const DamagedValue& value : damaged_) {
        if (value.subkey == keyName && value.name == valueName)
            return false;
    }
    damaged_.push_back({keyName, valueName, kind, text, number});
    return false;
}

void RegistrySettingsStore::Written(const char* subkey, const char* name)
{
    // Called before the write is tried, so the record is dropped even when the write then fails.
    const TStdStr keyName = subkey ? subkey : "";
    std::lock_guard<std::mutex> lock(damagedLock_);
    for (auto it = damaged_.begin(); it != damaged_.end();) {
        // A deleted subkey takes every value below it along.
        if (it->subkey == keyName && (!name || it->name == name))
            it = damaged_.erase(it);
        else
            ++it;
    }
}

void RegistrySettingsStore::ReplaceDamagedValues()
{
    std::vector<DamagedValue> damaged;
    {
        std::lock_guard<std::mutex> lock(damagedLock_);
        // The list is taken out under the lock and written without it. SetString and SetInt call
        // Written, which locks the same non-recursive std::mutex and would deadlock if it were
        // still held. The swap also leaves damaged_ empty, so these writes find nothing to drop.
        damaged.swap(damaged_);
    }
    for (const DamagedValue& value : damaged) {
        const char* subkey = value.subkey.c_str();
        const char* name = value.name.c_str();
        switch (value.kind) {
        case Kind::kText:
            SetString(subkey, name, value.text.c_str());
            break;
        case Kind::kNumber:
            // The number written is the default the unusable GetInt call was given.
            SetInt(subkey, name, value.number);
            break;
        case Kind::kBytes:
            // No default to put in its place: the next read finds it absent.
            SetString(subkey, name, nullptr);
            break;
        }
    }
}

TStdStr RegistrySettingsStore::GetString(const char* subkey, const char* name, const char* defaultValue)
{
    const TStdStr fallback = defaultValue ? defaultValue : "";
    CRegKey key(OpenSubkey(subkey));
    if (!key)
        return fallback;
    DWORD size = 0;
    if (!Usable(key.Get(), subkey, name, Kind::kText, fallback, 0, size))
        return fallback;
    // The buffer is sized from the first query. "abc" stored as REG_SZ has size 4 and fills
    // "abc\0", and the cut at the first NUL returns "abc". A zero-size value returns "" without a
    // second query.
    TStdStr text(size, '\0');
    if (size > 0 &&
        RegQueryValueExA(key.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(&text[0]), &size) != ERROR_SUCCESS)
        return fallback;
    // The second query may report fewer bytes than the first, so the string shrinks to match.
    text.resize(std::min<std::size_t>(size, text.size()));
    return text.substr(0, text.find('\0'));
}

bool RegistrySettingsStore::SetString(const char* subkey, const char* name, const char* text)
{
    Written(subkey, name);
    // A null name deletes the whole subkey through the product key; RegDeleteKeyA fails when that
    // subkey has subkeys of its own.
    if (!name) {
        CRegKey product(OpenProductKey());
        return product && RegDeleteKeyA(product.Get(), subkey ? subkey : "") == ERROR_SUCCESS;
    }
    CRegKey key(OpenSubkey(subkey));
    if (!key)
        return false;
    if (!text)
        return RegDeleteValueA(key.Get(), name) == ERROR_SUCCESS;
    // The size counts the terminator, since REG_SZ stores it.
    const DWORD size = static_cast<DWORD>(strlen(text) + 1);
    return RegSetValueExA(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) == ERROR_SUCCESS;
}

std::uint32_t RegistrySettingsStore::GetInt(const char* subkey, const char* name, std::uint32_t defaultValue)
{
    CRegKey key(OpenSubkey(subkey));
    if (!key)
        return defaultValue;
    DWORD size = 0;
    if (!Usable(key.Get(), subkey, name, Kind::kNumber, TStdStr(), defaultValue, size))
        return defaultValue;
    // Usable has already required a REG_DWORD of exactly four bytes. The bytes are joined
    // little-endian: {0x78, 0x56, 0x34, 0x12} gives 0x12345678.
    BYTE bytes[4] = {};
    size = sizeof(bytes);
    if (RegQueryValueExA(key.Get(), name, nullptr, nullptr, bytes, &size) != ERROR_SUCCESS)
        return defaultValue;
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

bool RegistrySettingsStore::SetInt(const char* subkey, const char* name, std::uint32_t value)
{
    Written(subkey, name);
    CRegKey key(OpenSubkey(subkey));
    if (!key)
        return false;
    const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                           static_cast<BYTE>(value >> 24)};
    return RegSetValueExA(key.Get(), name, 0, REG_DWORD, bytes, sizeof(bytes)) == ERROR_SUCCESS;
}

bool RegistrySettingsStore::GetBinary(const char* subkey, const char* name, std::vector<std::uint8_t>& out)
{
    CRegKey key(OpenSubkey(subkey));
    if (!key)
        return false;
    DWORD size = 0;
    if (!Usable(key.Get(), subkey, name, Kind::kBytes, TStdStr(), 0, size))
        return false;
    // An empty REG_BINARY value counts as success without touching out.
    if (size == 0)
        return true;
    std::vector<std::uint8_t> bytes(size);
    if (RegQueryValueExA(key.Get(), name, nullptr, nullptr, bytes.data(), &size) != ERROR_SUCCESS)
        return false;
    bytes.resize(std::min<std::size_t>(size, bytes.size()));
    out = std::move(bytes);
    return true;
}

bool RegistrySettingsStore::SetBinary(const char* subkey, const char* name, const std::uint8_t* data,
                                      std::uint32_t length)
{
    // This check comes before Written, so a refused call leaves any damage record in place.
    if (!data && length != 0)
        return false;
    Written(subkey, name);
    CRegKey key(OpenSubkey(subkey));
    if (!key)
        return false;
    return RegSetValueExA(key.Get(), name, 0, REG_BINARY, data, length) == ERROR_SUCCESS;
}

}  // namespace tw
