#include "icon_engine/Platform.h"

#include <windows.h>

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

bool MoveFileOver(const TStdStr& from, const TStdStr& to)
{
    return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != 0;
}

}  // namespace tw
