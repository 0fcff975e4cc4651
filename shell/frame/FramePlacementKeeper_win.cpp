/*
 * Converts between WINDOWPLACEMENT and the stored placement record, and runs restore and save from
 * the frame's messages.
 */
#include "shell/frame/FramePlacementKeeper.h"

#include "shell/frame/FrameRecords.h"
#include "shell/settings/SettingsStore.h"

namespace tw {
namespace {

frame::PlacementRecord FromWin32(const WINDOWPLACEMENT& wp)
{
    frame::PlacementRecord record;
    record.flags = wp.flags;
    record.showCommand = wp.showCmd;
    record.minX = wp.ptMinPosition.x;
    record.minY = wp.ptMinPosition.y;
    record.maxX = wp.ptMaxPosition.x;
    record.maxY = wp.ptMaxPosition.y;
    record.normal = {wp.rcNormalPosition.left, wp.rcNormalPosition.top, wp.rcNormalPosition.right,
                     wp.rcNormalPosition.bottom};
    return record;
}

WINDOWPLACEMENT ToWin32(const frame::PlacementRecord& record)
{
    WINDOWPLACEMENT wp = {};
    // ToWin32 fills in length, which SetWindowPlacement requires.
    wp.length = sizeof(wp);
    wp.flags = record.flags;
    wp.showCmd = record.showCommand;
    wp.ptMinPosition = {record.minX, record.minY};
    wp.ptMaxPosition = {record.maxX, record.maxY};
    wp.rcNormalPosition = {record.normal.left, record.normal.top, record.normal.right, record.normal.bottom};
    return wp;
}

}  // namespace

bool CFramePlacementKeeper::ProcessMessage(CMessage& m)
{
    // restored_ controls both steps. Only the first paint restores, and a window destroyed before
    // any paint saves nothing, so a window that was never shown does not overwrite the stored
    // placement.
    if (m.msg == WM_PAINT && !restored_)
        Restore(m.hwnd);
    else if ((m.msg == WM_DESTROY || (m.msg == WM_ENDSESSION && m.wParam)) && restored_)
        Save(m.hwnd);
    return false;
}

void CFramePlacementKeeper::Restore(HWND frame)
{
    // The flag is set first so that every later paint skips restoring, even when no stored value
    // exists.
    restored_ = true;
    std::vector<std::uint8_t> value;
    SettingsStore* store = SettingsStore::Instance();
    if (store && store->GetBinary(settings::kSettings, settings::kPlacement, value)) {
        std::optional<frame::PlacementRecord> stored = frame::ParsePlacement(value);
        // A stored placement that does not fit the primary screen's current size is dropped, and
        // the window is shown with SW_SHOWDEFAULT instead.
        if (stored && frame::PlacementIsOnScreen(*stored, ::GetSystemMetrics(SM_CXSCREEN),
                                                 ::GetSystemMetrics(SM_CYSCREEN))) {
            WINDOWPLACEMENT wp = ToWin32(frame::PlacementForRestore(*stored));
            ::SetWindowPlacement(frame, &wp);
            return;
        }
    }
    ::ShowWindow(frame, SW_SHOWDEFAULT);
}

void CFramePlacementKeeper::Save(HWND frame) const
{
    SettingsStore* store = SettingsStore::Instance();
    WINDOWPLACEMENT wp = {};
    // GetWindowPlacement requires length to be set.
    wp.length = sizeof(wp);
    if (!store || !::GetWindowPlacement(frame, &wp))
        return;
    // The zoomed state is passed alongside the placement, since a placement read from a maximised
    // window still holds its normal rectangle.
    frame::PlacementRecord record = frame::PlacementForSave(FromWin32(wp), ::IsZoomed(frame) != FALSE);
    store->SetBinary(settings::kSettings, settings::kPlacement, frame::SerializePlacement(record));
}

}  // namespace tw
