/*
 * Builds each clipboard form of an icon image in memory, then opens the clipboard through a scope
 * object that closes it on every return. Each form is handed over in its own global memory block.
 * A block that SetClipboardData refuses is freed here, while one the clipboard takes is not
 * touched again.
 */
#include "icon_engine/win/Clipboard_win.h"

#include <cstring>

#include "icon_engine/png/PngFile.h"
#include "icon_engine/win/IconRender_win.h"

namespace tw {

namespace {

// Global memory handed to SetClipboardData, which owns it once the call succeeds.
HGLOBAL CopyToGlobal(UINT flags, const void* bytes, std::size_t size)
{
    // Returns null on any failure, which SetClipboardMemory then reports as false.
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
    // The clipboard owns the block only after a successful call, so a refused block is freed here.
    if (::SetClipboardData(format, memory))
        return true;
    ::GlobalFree(memory);
    return false;
}

// The clipboard, opened for one scope.
class CClipboardScope {
public:
    // The destructor closes only a clipboard that this scope opened.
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
    // Icon headers give the height of the colour and mask rows together; halving it, for example
    // from 64 to 32 for a 32-pixel icon, makes readers stop after the colour rows.
    std::memcpy(&height, dib.data() + 8, sizeof(height));
    height /= 2;
    std::memcpy(dib.data() + 8, &height, sizeof(height));
    return dib;
}

std::vector<std::uint8_t> MakeClipboardDibV5(const CIconImage& image)
{
    SRgbaImage pixels;
    // A PNG image is refused by the decoder and falls through to drawing.
    if (DecodeBitmapImage(image, pixels))
        return BuildAlphaDib(pixels);
    if (!image.IsPng())
        return {};
    // A PNG image is drawn by the platform into a bottom-up 32-bit bitmap with straight alpha.
    const std::vector<std::uint8_t> drawn = RenderImageAsDib(image);
    if (drawn.size() < sizeof(BITMAPINFOHEADER))
        return {};
    BITMAPINFOHEADER header;
    std::memcpy(&header, drawn.data(), sizeof(header));
    pixels.width = static_cast<std::uint32_t>(header.biWidth);
    pixels.height = static_cast<std::uint32_t>(header.biHeight);
    const std::size_t stride = std::size_t{pixels.width} * 4;
    // Only a header followed directly by 32-bit rows is accepted, with no colour table or masks
    // after the header.
    if (drawn.size() != sizeof(header) + stride * pixels.height)
        return {};
    pixels.rgba.resize(stride * pixels.height);
    // Rows are flipped to top-down and blue and red are swapped to RGBA, since BuildAlphaDib
    // expects SRgbaImage order.
    for (std::uint32_t y = 0; y < pixels.height; ++y) {
        const std::uint8_t* in = drawn.data() + sizeof(header) + std::size_t{pixels.height - 1 - y} * stride;
        std::uint8_t* out = pixels.rgba.data() + std::size_t{y} * stride;
        for (std::size_t x = 0; x < stride; x += 4) {
            out[x] = in[x + 2];
            out[x + 1] = in[x + 1];
            out[x + 2] = in[x];
            out[x + 3] = in[x + 3];
        }
    }
    return BuildAlphaDib(pixels);
}

UINT PngClipboardFormat()
{
    static const UINT format = ::RegisterClipboardFormatA("PNG");
    return format;
}

bool PutImageOnClipboard(const CIconImage& image)
{
    // All forms are made before the clipboard is opened, so it is held only briefly and is not
    // emptied when no form exists.
    const std::vector<std::uint8_t> dib = MakeClipboardDib(image);
    const std::vector<std::uint8_t> dibV5 = MakeClipboardDibV5(image);
    std::vector<std::uint8_t> png;
    BuildPngFile(image, png);
    if (dib.empty() && dibV5.empty() && png.empty())
        return false;
    CClipboardScope clipboard(nullptr);
    if (!clipboard.IsOpen())
        return false;
    ::EmptyClipboard();
    bool copied = false;
    const std::pair<UINT, const std::vector<std::uint8_t>*> forms[] = {
        {CF_DIB, &dib}, {CF_DIBV5, &dibV5}, {PngClipboardFormat(), &png}};
    // Each form is set on its own; the result is true when any one of them was taken.
    for (const auto& [format, bytes] : forms) {
        if (!bytes->empty())
            copied |= SetClipboardMemory(format, CopyToGlobal(GMEM_MOVEABLE | GMEM_DDESHARE, bytes->data(), bytes->size()));
    }
    return copied;
}

bool PutTextOnClipboard(const char* text, std::size_t length)
{
    // GMEM_ZEROINIT and a count of length + 1 leave the copy terminated even when lstrcpynA stops
    // at a zero inside the text.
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
