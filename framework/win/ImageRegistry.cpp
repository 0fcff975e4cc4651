/*
 * Keeps the process-wide image lists and the lookup from commands to pictures in one singleton.
 * Lists sit in lists_ under their numbers, with an ownership flag that decides whether Release
 * destroys them. A picture is resolved by splitting its PictureId into a list number and an index.
 * ImageForCommand checks the fixed commands_ map before it asks the providers in providers_.
 */
#include "framework/win/ImageRegistry.h"

#include "framework/win/Handles.h"

namespace tw {

CImageRegistry& CImageRegistry::Instance()
{
    static CImageRegistry registry;
    return registry;
}

CImageRegistry::~CImageRegistry()
{
    for (auto& entry : lists_)
        Release(entry.second);
}

void CImageRegistry::Release(Entry& entry)
{
    if (entry.owned) {
        if (entry.list)
            ImageList_Destroy(entry.list);
        if (entry.disabled)
            ImageList_Destroy(entry.disabled);
    }
    // Resetting the entry keeps a second Release of the same entry from destroying its lists
    // again.
    entry = Entry();
}

void CImageRegistry::RegisterList(unsigned number, HIMAGELIST list, bool owned, HIMAGELIST disabled)
{
    // Releasing the old entry first destroys any owned list that is being replaced.
    RemoveList(number);
    lists_[number] = Entry{list, disabled, owned};
}

void CImageRegistry::RemoveList(unsigned number)
{
    auto it = lists_.find(number);
    if (it == lists_.end())
        return;
    Release(it->second);
    lists_.erase(it);
}

HIMAGELIST CImageRegistry::List(unsigned number) const
{
    auto it = lists_.find(number);
    return it == lists_.end() ? nullptr : it->second.list;
}

HIMAGELIST CImageRegistry::DisabledList(unsigned number) const
{
    auto it = lists_.find(number);
    return it == lists_.end() ? nullptr : it->second.disabled;
}

void CImageRegistry::MapCommand(UINT command, PictureId picture) { commands_[command] = picture; }
void CImageRegistry::UnmapCommand(UINT command) { commands_.erase(command); }
void CImageRegistry::SetProvider(unsigned owner, CommandPictureProvider provider) { providers_[owner] = provider; }
void CImageRegistry::RemoveProvider(unsigned owner) { providers_.erase(owner); }

PictureId CImageRegistry::ImageForCommand(UINT command) const
{
    auto it = commands_.find(command);
    if (it != commands_.end())
        return it->second;
    // std::map iterates by ascending owner number, so when two providers claim a command the lower
    // owner wins. An empty provider function is skipped.
    for (const auto& provider : providers_) {
        PictureId picture = provider.second ? provider.second(command) : kNoPicture;
        if (picture != kNoPicture)
            return picture;
    }
    return kNoPicture;
}

bool CImageRegistry::Draw(PictureId picture, HDC dc, int x, int y, bool disabled) const
{
    auto it = lists_.find(PictureList(picture));
    if (it == lists_.end() || !it->second.list)
        return false;
    // MakePicture(2, 5) is 0x00020005, which gives list 2 and index 5. The index is at most 65535,
    // so it is never negative.
    int index = static_cast<int>(PictureIndex(picture));
    // An index past the list's image count gives false rather than drawing nothing.
    if (index >= ImageList_GetImageCount(it->second.list))
        return false;
    // A registered disabled list is preferred; without one, the normal picture is blended at 50
    // percent through ILD_BLEND50.
    if (disabled && it->second.disabled)
        return ImageList_Draw(it->second.disabled, index, dc, x, y, ILD_TRANSPARENT) != FALSE;
    UINT style = ILD_TRANSPARENT;
    return ImageList_DrawEx(it->second.list, index, dc, x, y, 0, 0, CLR_NONE, CLR_NONE,
                            disabled ? (style | ILD_BLEND50) : style) != FALSE;
}

HIMAGELIST LoadMaskedImageList(UINT bitmapId, int size)
{
    CGdiObject bitmap(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0,
                                   LR_CREATEDIBSECTION));
    if (!bitmap)
        return nullptr;
    BITMAP info = {};
    ::GetObjectA(bitmap.Get(), sizeof(info), &info);
    // The bitmap is a strip of square pictures: a bitmap 160 pixels wide with size 16 gives 10
    // initial slots, and the list grows by 4 at a time.
    int count = size > 0 ? info.bmWidth / size : 0;
    HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, count, 4);
    if (!list)
        return nullptr;
    // ImageList_AddMasked copies the bitmap, so the CGdiObject can delete it when the function
    // returns.
    ImageList_AddMasked(list, static_cast<HBITMAP>(bitmap.Get()), RGB(255, 0, 255));
    return list;
}

}  // namespace tw
