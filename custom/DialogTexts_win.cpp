/*
 * Decorates dialog controls: CButtonPictures copies icons out of the shared command picture list
 * onto buttons and frees what it made when it goes, and CDialogTooltips adds translated tooltips
 * through one tooltip window per dialog.
 */
#include "custom/DialogTexts_win.h"

#include <commctrl.h>

#include "framework/core/Translation.h"
#include "framework/win/ImageRegistry.h"
#include "resources/resource.h"
#include "shell/frame/FrameImages.h"

namespace tw {

void CButtonPictures::Set(HWND button, unsigned picture)
{
    if (!button)
        return;
    // The registry's list is not owned here; a list loaded because the registry has none is kept
    // in lists_ and destroyed with this object.
    HIMAGELIST shared = CImageRegistry::Instance().List(frame::images::kCommandPictures);
    if (!shared) {
        shared = LoadMaskedImageList(IDB_COMMAND_PICTURES, 16);
        if (!shared)
            return;
        lists_.push_back(shared);
    }
    if (::GetWindowLongA(button, GWL_STYLE) & BS_ICON) {
        // The icon is kept in icons_, so the button's image lasts as long as the owner.
        CIconHandle icon(ImageList_GetIcon(shared, static_cast<int>(picture), ILD_NORMAL));
        ::SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon.Get()));
        icons_.push_back(std::move(icon));
        return;
    }
    // A text button gets a one-image list instead, shown left of its text with a 4-pixel margin;
    // the icon cut for it is released at the end of the call.
    HIMAGELIST one = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0);
    CIconHandle icon(ImageList_GetIcon(shared, static_cast<int>(picture), ILD_NORMAL));
    ImageList_AddIcon(one, icon.Get());
    lists_.push_back(one);
    BUTTON_IMAGELIST image = {};
    image.himl = one;
    image.margin = {4, 0, 0, 0};
    image.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
    ::SendMessageA(button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&image));
}

CButtonPictures::~CButtonPictures()
{
    for (HIMAGELIST list : lists_)
        ImageList_Destroy(list);
}

CDialogTooltips::CDialogTooltips(HWND dialog)
    : dialog_(dialog),
      tooltip_(::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr,
                                 ::GetModuleHandleA(nullptr), nullptr))
{
}

void CDialogTooltips::Add(HWND control, const char* text)
{
    if (!tooltip_ || !control)
        return;
    const TStdStr translated = Translate(text);
    TOOLINFOA tool = {};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<char*>(translated.c_str());
    ::SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace tw
