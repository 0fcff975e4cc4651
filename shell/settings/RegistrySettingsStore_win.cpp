#include "shell/settings/RegistrySettingsStore_win.h"

#include "framework/win/Handles.h"

namespace tw {
namespace {
constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;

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
    return CreateKey(product.Get(), subkey ? subkey : "");
}

TStdStr RegistrySettingsStore::GetString(const char* subkey, const char* name, const char* defaultValue)
{
    const TStdStr fallback = defaultValue ? defaultValue : "";
    CRegKey key(OpenSubkey(subkey));
    if (!key)
        return fallback;
    DWORD size = 0;
    if (RegQueryValueExA(key.Get(), name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return fallback;
    TStdStr text(size, '\0');
    if (size > 0 &&
        RegQueryValueExA(key.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(&text[0]), &size) != ERROR_SUCCESS)
        return fallback;
    text.resize(std::min<std::size_t>(size, text.size()));
    return text.substr(0, text.find('\0'));
}

bool RegistrySettingsStore::SetString(const char* subkey, const char* name, const char* text)
{
    if (!name) {
        CRegKey product(OpenProductKey());
        return product && RegDeleteKeyA(product.Get(), subkey ? subkey : "") == ERROR_SUCCESS;
    }
    CRegKey key(OpenSubkey(subkey));
    if (!key)
        return false;
    if (!text)
        return RegDeleteValueA(key.Get(), name) == ERROR_SUCCESS;
    const DWORD size = static_cast<DWORD>(strlen(text) + 1);
    return RegSetValueExA(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) == ERROR_SUCCESS;
}

std::uint32_t RegistrySettingsStore::GetInt(const char* subkey, const char* name, std::uint32_t defaultValue)
{
    CRegKey key(OpenSubkey(subkey));
    if (!key)
        return defaultValue;
    BYTE bytes[4] = {};
    DWORD size = sizeof(bytes);
    if (RegQueryValueExA(key.Get(), name, nullptr, nullptr, bytes, &size) != ERROR_SUCCESS)
        return defaultValue;
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

bool RegistrySettingsStore::SetInt(const char* subkey, const char* name, std::uint32_t value)
{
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
    if (RegQueryValueExA(key.Get(), name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return false;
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
    if (!data && length != 0)
        return false;
    CRegKey key(OpenSubkey(subkey));
    if (!key)
        return false;
    return RegSetValueExA(key.Get(), name, 0, REG_BINARY, data, length) == ERROR_SUCCESS;
}

}  // namespace tw
