// The image lists that menus, toolbars and dialogs draw from, kept under small list
// numbers. A picture is one 32-bit value: the list number in the high 16 bits, the index
// within the list in the low 16 bits. Owners of commands answer which picture a command
// shows, either by a fixed mapping or through a provider asked on demand (the external
// tools, whose commands change at run time).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <map>

#include "framework/win/Handles.h"

namespace tw {

inline void DestroyImageListHandle(HIMAGELIST list) { ImageList_Destroy(list); }
// An image list owned by one object.
using CImageListOwner = THandle<TNullTraits<HIMAGELIST, void (*)(HIMAGELIST), &DestroyImageListHandle>>;

using PictureId = std::uint32_t;
constexpr PictureId kNoPicture = 0xFFFFFFFFu;

constexpr PictureId MakePicture(unsigned list, unsigned index)
{
    return (static_cast<PictureId>(list) << 16) | (index & 0xFFFFu);
}
constexpr unsigned PictureList(PictureId picture) { return picture >> 16; }
constexpr unsigned PictureIndex(PictureId picture) { return picture & 0xFFFFu; }

// Answers the picture of a command, or kNoPicture when the command is not its own.
using CommandPictureProvider = std::function<PictureId(UINT command)>;

class CImageRegistry {
public:
    static CImageRegistry& Instance();

    // Registers (or replaces) a list; an owned list is destroyed when replaced or removed.
    // The disabled list, when given, holds the same pictures greyed.
    void RegisterList(unsigned number, HIMAGELIST list, bool owned, HIMAGELIST disabled = nullptr);
    void RemoveList(unsigned number);
    HIMAGELIST List(unsigned number) const;
    HIMAGELIST DisabledList(unsigned number) const;

    void MapCommand(UINT command, PictureId picture);
    void UnmapCommand(UINT command);
    void SetProvider(unsigned owner, CommandPictureProvider provider);
    void RemoveProvider(unsigned owner);
    // The fixed mapping first, then the providers in the order of their owner numbers.
    PictureId ImageForCommand(UINT command) const;

    // Draws a picture transparently at (x, y); false when it does not exist.
    bool Draw(PictureId picture, HDC dc, int x, int y, bool disabled) const;

    CImageRegistry(const CImageRegistry&) = delete;
    CImageRegistry& operator=(const CImageRegistry&) = delete;

private:
    CImageRegistry() = default;
    ~CImageRegistry();

    struct Entry {
        HIMAGELIST list = nullptr;
        HIMAGELIST disabled = nullptr;
        bool owned = false;
    };
    static void Release(Entry& entry);

    std::map<unsigned, Entry> lists_;
    std::map<UINT, PictureId> commands_;
    std::map<unsigned, CommandPictureProvider> providers_;
};

// An image list of size x size pictures cut from a bitmap resource whose magenta pixels
// are transparent; nullptr when the bitmap is missing.
HIMAGELIST LoadMaskedImageList(UINT bitmapId, int size);

}  // namespace tw
