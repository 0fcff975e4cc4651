// Registry keys the Windows tests write, removed again when a test ends.
#pragma once

#include <windows.h>

#include <string>

namespace twtest {

class ScopedRegistryTree {
public:
    ScopedRegistryTree(HKEY hive, std::string path) : hive_(hive), path_(std::move(path)) { Remove(); }
    ~ScopedRegistryTree() { Remove(); }
    ScopedRegistryTree(const ScopedRegistryTree&) = delete;
    ScopedRegistryTree& operator=(const ScopedRegistryTree&) = delete;

    void Remove() const
    {
        RegDeleteTreeA(hive_, path_.c_str());
        RegDeleteKeyA(hive_, path_.c_str());
    }
    bool Exists(const std::string& below = std::string()) const
    {
        HKEY key = nullptr;
        const std::string full = below.empty() ? path_ : path_ + "\\" + below;
        if (RegOpenKeyExA(hive_, full.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
    // Type and bytes of a value below the tree; false when missing.
    bool Query(const std::string& below, const char* name, DWORD& type, std::string& bytes) const
    {
        HKEY key = nullptr;
        const std::string full = below.empty() ? path_ : path_ + "\\" + below;
        if (RegOpenKeyExA(hive_, full.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        char buffer[1024];
        DWORD size = sizeof(buffer);
        const LONG rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(key);
        if (rc != ERROR_SUCCESS)
            return false;
        bytes.assign(buffer, size);
        return true;
    }
    void Set(const std::string& below, const char* name, DWORD type, const std::string& bytes) const
    {
        HKEY key = nullptr;
        const std::string full = below.empty() ? path_ : path_ + "\\" + below;
        RegCreateKeyExA(hive_, full.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
        RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
        RegCloseKey(key);
    }

    // Removes a parent key the tests may have created, but only while it is empty: the
    // real program's keys below it stay.
    static void RemoveIfEmpty(HKEY hive, const char* path) { RegDeleteKeyA(hive, path); }

private:
    HKEY hive_;
    std::string path_;
};

}  // namespace twtest
