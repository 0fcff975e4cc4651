#include "icon_engine/Platform.h"

#include <windows.h>

#include <io.h>

#include <array>

#include "icon_engine/NameMatch.h"
#include "icon_engine/PathParts.h"

namespace tw {

TStdStr NarrowFromUtf16(const std::u16string& text)
{
    if (text.empty())
        return TStdStr();
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return TStdStr();
    TStdStr out(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide, length, &out[0], bytes, nullptr, nullptr);
    return out;
}

namespace {
// Asked for every character of every path and label a search walks: the system is asked
// once per byte value.
bool IsActiveCodePageLeadByte(unsigned char c)
{
    static const auto table = [] {
        std::array<bool, 256> lead;
        for (int b = 0; b < 256; ++b)
            lead[b] = ::IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(b)) != 0;
        return lead;
    }();
    return table[c];
}
}  // namespace

const SPathSyntax& PlatformPathSyntax()
{
    static const SPathSyntax syntax = {"\\/:", &IsActiveCodePageLeadByte};
    return syntax;
}

namespace {
// Single-byte characters are lowered through a table made once: a search runs over thousands
// of labels at every keystroke, and asking the system for each character would dominate it.
void LowerActiveCodePageChar(char* character, std::size_t length)
{
    static const auto table = [] {
        std::array<char, 256> lower;
        for (int c = 0; c < 256; ++c) {
            lower[c] = static_cast<char>(c);
            if (!IsActiveCodePageLeadByte(static_cast<unsigned char>(c)))
                ::CharLowerBuffA(&lower[c], 1);
        }
        return lower;
    }();
    if (length == 1)
        *character = table[static_cast<unsigned char>(*character)];
    else
        ::CharLowerBuffA(character, static_cast<DWORD>(length));
}
}  // namespace

const STextCase& PlatformTextCase()
{
    static const STextCase rules = {&IsActiveCodePageLeadByte, &LowerActiveCodePageChar};
    return rules;
}

bool FlushToDisk(std::FILE* file)
{
    if (std::fflush(file) != 0)
        return false;
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)));
    return handle != INVALID_HANDLE_VALUE && ::FlushFileBuffers(handle) != 0;
}

bool NameInUse(const TStdStr& path)
{
    if (::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    const DWORD error = ::GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

bool MoveFileOver(const TStdStr& from, const TStdStr& to)
{
    return RenameOver(from, to);
}

bool FlushFilesToDisk(const std::vector<TStdStr>& paths)
{
    // No call flushes many files at once: each is opened again and flushed.
    bool flushed = true;
    for (const TStdStr& path : paths) {
        HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        flushed = file != INVALID_HANDLE_VALUE && ::FlushFileBuffers(file) && flushed;
        if (file != INVALID_HANDLE_VALUE)
            ::CloseHandle(file);
    }
    return flushed;
}

bool RenameOver(const TStdStr& from, const TStdStr& to)
{
    return ::MoveFileExA(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH) != 0;
}

void FlushFolder(const TStdStr&)
{
    // MOVEFILE_WRITE_THROUGH has put the move on the disk already.
}

}  // namespace tw
