#include "framework/win/StringResources.h"

#include "framework/core/Translation.h"

namespace tw {

TStdStr LoadResourceString(UINT id)
{
    char buffer[1024] = {};
    int length = ::LoadStringA(::GetModuleHandleA(nullptr), id, buffer, sizeof(buffer));
    return length > 0 ? TStdStr(buffer, static_cast<size_t>(length)) : TStdStr();
}

TStdStr CommandPrompt(UINT id)
{
    TStdStr text = Translate(LoadResourceString(id));
    return text.substr(0, text.find('\n'));
}

TStdStr CommandTooltip(UINT id)
{
    TStdStr text = Translate(LoadResourceString(id));
    size_t at = text.find('\n');
    return at == TStdStr::npos ? TStdStr() : text.substr(at + 1);
}

}  // namespace tw
