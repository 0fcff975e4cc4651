#include "icon_engine/win/Clipboard_win.h"

#include <cstring>

#include "icon_engine/win/IconRender_win.h"

namespace tw {

namespace {

// Global memory handed to SetClipboardData, which owns it once the call succeeds.
HGLOBAL CopyToGlobal(UINT flags, const void* bytes, std::size_t size)
{
    HGLOBAL memory = ::GlobalAlloc(flags, size);
    if (!memory)
        return nullptr;
    void* target = ::GlobalLock(memory);
    if (!target) {
        ::GlobalFree(memory);
        return nullptr;
    }
    std::memcpy(target, bytes, size);
    ::GlobalUnlock(memory);
    return memory;
}

bool SetClipboardMemory(UINT format, HGLOBAL memory)
{
    if (!memory)
        return false;
    if (::SetClipboardData(format, memory))
        return true;
    ::GlobalFree(memory);
    return false;
}

// The clipboard, opened for one scope.
class CClipboardScope {
public:
    explicit CClipboardScope(HWND owner) : open_(::OpenClipboard(owner) != FALSE) {}
    ~CClipboardScope()
    {
        if (open_)
            ::CloseClipboard();
    }
    CClipboardScope(const CClipboardScope&) = delete;
    CClipboardScope& operator=(const CClipboardScope&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_;
};

}  // namespace

std::vector<std::uint8_t> MakeClipboardDib(const CIconImage& image)
{
    if (!image.HasHeader())
        return {};
    // PNG bytes are no bitmap at all: the picture is drawn into one.
    if (image.IsPng())
        return RenderImageAsDib(image);
    std::vector<std::uint8_t> dib(image.Data(), image.Data() + image.Size());
    std::int32_t height = 0;
    std::memcpy(&height, dib.data() + 8, sizeof(height));
    height /= 2;
    std::memcpy(dib.data() + 8, &height, sizeof(height));
    return dib;
}

bool PutImageOnClipboard(const CIconImage& image)
{
    const std::vector<std::uint8_t> dib = MakeClipboardDib(image);
    if (dib.empty())
        return false;
    CClipboardScope clipboard(nullptr);
    if (!clipboard.IsOpen())
        return false;
    ::EmptyClipboard();
    return SetClipboardMemory(CF_DIB, CopyToGlobal(GMEM_MOVEABLE | GMEM_DDESHARE, dib.data(), dib.size()));
}

bool PutTextOnClipboard(const char* text, std::size_t length)
{
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length + 1);
    if (!memory)
        return false;
    if (char* target = static_cast<char*>(::GlobalLock(memory))) {
        ::lstrcpynA(target, text, static_cast<int>(length + 1));
        ::GlobalUnlock(memory);
        return SetClipboardMemory(CF_TEXT, memory);
    }
    ::GlobalFree(memory);
    return false;
}

bool CopyTextToClipboard(HWND owner, const TStdStr& text)
{
    CClipboardScope clipboard(owner);
    if (!clipboard.IsOpen())
        return false;
    ::EmptyClipboard();
    return PutTextOnClipboard(text.c_str(), text.size());
}

}  // namespace tw
