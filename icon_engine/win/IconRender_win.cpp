/*
 * Turns the bytes of one icon image into a platform icon, and into a 32-bit DIB with straight
 * alpha. MakeIcon hands the bytes to the platform and falls back to its older call, except for
 * 16-bit images. It swaps a PNG icon that is clear all over for a mask-only clear icon.
 * MakeDisplayIcon applies MakeIcon to the image ChooseDisplayImage picks. RenderImageAsDib draws
 * that icon onto a black and a white CCanvas and recovers each pixel's colour and alpha from the
 * two results.
 */
#include "icon_engine/win/IconRender_win.h"

#include "icon_engine/ColourClass.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace tw {
namespace {
// An icon made from a PNG frame that is clear all over has an alpha channel of zeros, which
// drawing takes for "no alpha at all": it would come out as a black square.
bool IsWhollyClear(HICON icon)
{
    ICONINFO info = {};
    // GetIconInfo hands back colour and mask bitmaps of its own; from here both sit in CGdiObject
    // holders, so every return below leaves them to those.
    if (!::GetIconInfo(icon, &info))
        return false;
    CGdiObject colour(info.hbmColor);
    CGdiObject mask(info.hbmMask);
    BITMAP size = {};
    // A monochrome icon has no colour bitmap and so never counts as clear; the 4096 cap bounds the
    // buffer below to at most 16M pixels.
    if (!colour || !::GetObjectA(colour.Get(), sizeof(size), &size) || size.bmWidth <= 0 || size.bmHeight <= 0 ||
        size.bmWidth > 4096 || size.bmHeight > 4096)
        return false;
    BITMAPINFO bits = {};
    bits.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bits.bmiHeader.biWidth = size.bmWidth;
    bits.bmiHeader.biHeight = size.bmHeight;
    bits.bmiHeader.biPlanes = 1;
    bits.bmiHeader.biBitCount = 32;
    bits.bmiHeader.biCompression = BI_RGB;
    // At 32 bits with BI_RGB each pixel is one uint32 with its alpha in the top byte.
    std::vector<std::uint32_t> pixels(std::size_t{1} * size.bmWidth * size.bmHeight);
    HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, static_cast<HBITMAP>(colour.Get()), 0, static_cast<UINT>(size.bmHeight),
                                 pixels.data(), &bits, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    // A partial read counts as not clear.
    if (rows != size.bmHeight)
        return false;
    for (std::uint32_t pixel : pixels) {
        if (pixel >> 24)
            return false;
    }
    return true;
}

// An icon that draws nothing: its mask keeps every pixel behind it.
HICON MakeClearIcon(int width, int height)
{
    // Mask rows are padded to 16 bits: width 20 gives (35 / 16) * 2 = 4 bytes a row.
    const std::size_t maskRow = static_cast<std::size_t>((width + 15) / 16) * 2;
    // An AND mask of all ones keeps the background, and an XOR mask of all zeros changes none of
    // it.
    std::vector<BYTE> keep(maskRow * height, 0xFF);
    std::vector<BYTE> none(maskRow * height, 0x00);
    return ::CreateIcon(nullptr, width, height, 1, 1, keep.data(), none.data());
}

}  // namespace

CIconHandle MakeIcon(const CIconImage& image)
{
    if (!image.HasHeader())
        return CIconHandle();
    auto* bytes = const_cast<BYTE*>(image.Data());
    HICON icon = ::CreateIconFromResourceEx(bytes, image.Size(), TRUE, 0x00030000, image.Width(), image.Height(),
                                            LR_DEFAULTCOLOR);
    // The fallback lets the platform pick the default size; 16-bit images are not retried.
    if (!icon && image.BitCount() != 16)
        icon = ::CreateIconFromResource(bytes, image.Size(), TRUE, 0x00030000);
    // Only a PNG that carries transparency (BitCount 32): an opaque one comes with no alpha.
    if (icon && image.IsPng() && image.BitCount() == 32 && IsWhollyClear(icon)) {
        ::DestroyIcon(icon);
        // The clear icon keeps the image's size, so it is drawn exactly where the image would be.
        icon = MakeClearIcon(image.Width(), image.Height());
    }
    return CIconHandle(icon);
}

CIconHandle MakeDisplayIcon(const CIconGroup& group)
{
    // A group without a displayable image gives an empty optional and thus a null handle.
    const std::optional<std::uint32_t> chosen = ChooseDisplayImage(group);
    return chosen ? MakeIcon(group.GetImage(*chosen)) : CIconHandle();
}

namespace {

// A 32-bit bottom-up DIB section of one colour, selected into its own memory DC.
class CCanvas {
public:
    // A positive height makes the section bottom-up, the same row order as the DIB
    // RenderImageAsDib builds.
    CCanvas(int width, int height, std::uint8_t fill) : dc_(::CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_.Reset(::CreateDIBSection(dc_.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        // When the section fails, bits_ stays null, Draw returns false and the caller gives up.
        if (bitmap_ && bits) {
            bits_ = static_cast<std::uint8_t*>(bits);
            // The fill sets every byte, alpha included: 0x00 gives black, 0xFF white.
            std::memset(bits_, fill, std::size_t{4} * width * height);
            // The bitmap selected before is kept so the destructor can put it back and free
            // bitmap_ from the DC before the members are released.
            select_ = ::SelectObject(dc_.Get(), bitmap_.Get());
        }
    }
    ~CCanvas()
    {
        if (select_)
            ::SelectObject(dc_.Get(), select_);
    }
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    bool Draw(HICON icon, int width, int height)
    {
        if (!bits_ || !::DrawIconEx(dc_.Get(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL))
            return false;
        ::GdiFlush();
        return true;
    }
    const std::uint8_t* Bits() const { return bits_; }

private:
    CMemoryDc dc_;
    CGdiObject bitmap_;
    HGDIOBJ select_ = nullptr;
    std::uint8_t* bits_ = nullptr;
};

}  // namespace

std::vector<std::uint8_t> RenderImageAsDib(const CIconImage& image)
{
    const int width = image.Width();
    const int height = image.Height();
    // The same 4096 cap as IsWhollyClear bounds both canvases and the result.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return {};
    const CIconHandle icon = MakeIcon(image);
    if (!icon)
        return {};
    // Drawn once over black and once over white, each pixel tells its coverage by how far
    // the two results differ, whether the icon carries alpha or only a mask.
    CCanvas black(width, height, 0x00);
    CCanvas white(width, height, 0xFF);
    if (!black.Draw(icon.Get(), width, height) || !white.Draw(icon.Get(), width, height))
        return {};

    const std::size_t pixels = std::size_t{1} * width * height;
    // Header, then 4 bytes per pixel; a 32-bit BI_RGB bitmap has no colour table.
    std::vector<std::uint8_t> dib(sizeof(BITMAPINFOHEADER) + 4 * pixels);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(4 * pixels);
    std::memcpy(dib.data(), &header, sizeof(header));
    std::uint8_t* out = dib.data() + sizeof(header);
    // Both canvases and the output are bottom-up at the same size, so pixel p is the same pixel in
    // all three.
    for (std::size_t p = 0; p < pixels; ++p) {
        const std::uint8_t* b = black.Bits() + 4 * p;
        const std::uint8_t* w = white.Bits() + 4 * p;
        int spread = 0;
        for (int c = 0; c < 3; ++c)
            spread = std::max(spread, w[c] - b[c]);
        // A pixel of colour c and alpha a comes out as c*a/255 over black and c*a/255 + 255 - a
        // over white, so the gap is 255 - a. For example, 64 over black and 191 over white give a
        // spread of 127 and an alpha of 128.
        const int alpha = 255 - std::clamp(spread, 0, 255);
        for (int c = 0; c < 3; ++c)
            out[4 * p + c] = alpha ? static_cast<std::uint8_t>(std::min(255, b[c] * 255 / alpha)) : 0;
        out[4 * p + 3] = static_cast<std::uint8_t>(alpha);
    }
    return dib;
}

}  // namespace tw
