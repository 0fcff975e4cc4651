// The clipboard forms the program writes: an icon image as a device-independent bitmap
// (CF_DIB), as one with alpha (CF_DIBV5) and as a PNG file (the registered format "PNG"), so
// that a paste into a modern editor keeps the transparency; and a text (CF_TEXT).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/core/StdStr.h"
#include "icon_engine/IconImage.h"

namespace tw {

// The CF_DIB data of an image: a bitmap image's own bytes with the header height halved,
// so that header, colour table and colour bitmap read as a bitmap of the true height (the
// mask follows unread); a PNG image drawn into a 32-bit bitmap with alpha of its size.
// Empty when the image cannot be turned into a bitmap.
std::vector<std::uint8_t> MakeClipboardDib(const CIconImage& image);

// The CF_DIBV5 data of an image: its pixels with their transparency (IconPixels.h); a PNG
// image drawn first. Empty when the image cannot be turned into pixels.
std::vector<std::uint8_t> MakeClipboardDibV5(const CIconImage& image);

// The registered clipboard format "PNG".
UINT PngClipboardFormat();

// Opens the clipboard without an owner, empties it and puts the image there as CF_DIB,
// CF_DIBV5 and "PNG" (each form it can be made into). False when nothing was copied.
bool PutImageOnClipboard(const CIconImage& image);

// Puts length characters of text and a terminating zero on the clipboard as CF_TEXT; the
// caller has opened and emptied the clipboard and closes it afterwards.
bool PutTextOnClipboard(const char* text, std::size_t length);

// Opens, empties, fills with the text (CF_TEXT) and closes the clipboard.
bool CopyTextToClipboard(HWND owner, const TStdStr& text);

}  // namespace tw
