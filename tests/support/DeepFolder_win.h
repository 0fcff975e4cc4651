// A chain of folders below a parent whose full path is longer than the ANSI calls take
// (MAX_PATH), with one file at the bottom: built and removed through the wide calls and
// "\\?\" paths, which have no such limit.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace twtest {

class CDeepFolder {
public:
    // parent: an absolute path; bytes: what the file at the bottom holds.
    CDeepFolder(const std::string& parent, const std::string& fileName, const std::vector<unsigned char>& bytes)
    {
        std::wstring path = L"\\\\?\\" + Wide(parent);
        if (path.back() == L'\\')
            path.pop_back();
        while (path.size() < MAX_PATH + 40) {
            path += L"\\deeper_than_the_ansi_calls_go";
            ::CreateDirectoryW(path.c_str(), nullptr);
            folders_.push_back(path);
        }
        file_ = path + L"\\" + Wide(fileName);
        HANDLE file = ::CreateFileW(file_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(file);
    }
    ~CDeepFolder()
    {
        ::DeleteFileW(file_.c_str());
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it)
            ::RemoveDirectoryW(it->c_str());
    }
    CDeepFolder(const CDeepFolder&) = delete;
    CDeepFolder& operator=(const CDeepFolder&) = delete;

private:
    static std::wstring Wide(const std::string& text)
    {
        std::wstring wide(text.size(), L'\0');
        const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                                                 static_cast<int>(wide.size()));
        wide.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        return wide;
    }

    std::vector<std::wstring> folders_;
    std::wstring file_;
};

}  // namespace twtest
