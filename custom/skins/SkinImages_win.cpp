/*
 * Turns a parsed WindowSkin into the GDI objects that draw it. PrepareSkin takes the bitmap from a
 * file in the skin folder or from a bitmap resource of the program, passes it through Checked,
 * records its size and makes the caption font when the skin has a caption. It then copies each
 * part's rectangle, clipped by PartSource, into a bitmap of its own and makes a pattern brush from
 * it. An empty RECT from PartSource marks a part that cannot be drawn, and that part gets no
 * brush.
 */
#include "custom/skins/SkinImages_win.h"

#include <algorithm>

#include "framework/win/BitmapFile_win.h"

namespace tw {
namespace {

const LONG kLargestSide = 4096;

// A null bitmap passes through. A bitmap GetObjectA cannot describe, or one with a side outside
// 1..4096, is deleted here, so the caller gets null and owns nothing.
HBITMAP Checked(HBITMAP bitmap)
{
    BITMAP info = {};
    if (bitmap && (!::GetObjectA(bitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0 ||
                   info.bmWidth > kLargestSide || info.bmHeight > kLargestSide)) {
        ::DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

HFONT CaptionFont(const WindowSkin& skin)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    LOGFONTA font = metrics.lfCaptionFont;
    // Without a face name the system's caption font is used as it is. With one, a fresh LOGFONT is
    // built whose negative height asks GDI for that character height in pixels.
    if (!skin.fontFace.empty()) {
        HDC screen = ::GetDC(nullptr);
        // Falls back to 96 dots per inch when no screen DC can be had.
        int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen)
            ::ReleaseDC(nullptr, screen);
        font = LOGFONTA{};
        font.lfHeight = -CaptionFontHeight(skin, dpi);
        font.lfWeight = skin.fontWeight;
        font.lfCharSet = DEFAULT_CHARSET;
        font.lfQuality = CLEARTYPE_QUALITY;
        ::lstrcpynA(font.lfFaceName, skin.fontFace.c_str(), LF_FACESIZE);
    }
    return ::CreateFontIndirectA(&font);
}

} // namespace

HBITMAP LoadSkinBitmap(const TStdStr& path)
{
    // A bitmap whose header does not fit the file draws nothing rather than fault.
    return Checked(LoadBitmapFile(path, 0, 0, LR_CREATEDIBSECTION));
}

RECT PartSource(const CLoadedSkin& loaded, SkinPart part)
{
    const WindowSkin::Part& p = loaded.skin.parts[part];
    // Clamps the source to the image. For example, a part from x 90 to 110 on an image 100 wide
    // becomes 90 to 100.
    RECT r = {std::max(0, p.source.left), std::max(0, p.source.top), std::min<int>(loaded.imageSize.cx, p.source.right),
              std::min<int>(loaded.imageSize.cy, p.source.bottom)};
    if (!p.present || r.right <= r.left || r.bottom <= r.top)
        return RECT{0, 0, 0, 0};
    return r;
}

std::unique_ptr<CLoadedSkin> PrepareSkin(WindowSkin skin, const TStdStr& skinFolder)
{
    auto loaded = std::make_unique<CLoadedSkin>();
    loaded->skin = std::move(skin);
    const WindowSkin& s = loaded->skin;
    if (!s.imagePath.empty())
        loaded->image.Reset(LoadSkinBitmap(skinFolder + s.imagePath));
    else if (s.imageResource > 0)
        loaded->image.Reset(Checked(static_cast<HBITMAP>(::LoadImageA(
            ::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(s.imageResource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))));
    BITMAP info = {};
    if (loaded->image && ::GetObjectA(loaded->image.Get(), sizeof(info), &info))
        loaded->imageSize = {info.bmWidth, info.bmHeight};
    if (s.hasCaption)
        loaded->font.Reset(CaptionFont(s));
    // Without an image the skin keeps its font but gets no part bitmaps or brushes.
    if (!loaded->image)
        return loaded;

    // One pattern brush per part, so that tiling an edge is a single fill however narrow
    // the part is.
    HDC screen = ::GetDC(nullptr);
    CMemoryDc from(::CreateCompatibleDC(screen));
    CMemoryDc to(::CreateCompatibleDC(screen));
    CSelectObject fromImage(from.Get(), loaded->image.Get());
    for (int part = 0; part < kPartCount; ++part) {
        RECT src = PartSource(*loaded, static_cast<SkinPart>(part));
        if (src.right <= src.left)
            continue;
        // The bitmap has the size of the clipped source, so the brush pattern is exactly one part.
        CGdiObject piece(::CreateCompatibleBitmap(screen, src.right - src.left, src.bottom - src.top));
        if (!piece)
            continue;
        {
            // The block limits the selection to the copy, which happens before the brush is made
            // from the piece.
            CSelectObject select(to.Get(), piece.Get());
            ::BitBlt(to.Get(), 0, 0, src.right - src.left, src.bottom - src.top, from.Get(), src.left, src.top,
                     SRCCOPY);
        }
        loaded->brushes[part].Reset(::CreatePatternBrush(static_cast<HBITMAP>(piece.Get())));
        // The piece is kept in the same slot as its brush.
        loaded->pieces[part] = std::move(piece);
    }
    ::ReleaseDC(nullptr, screen);
    return loaded;
}

} // namespace tw
