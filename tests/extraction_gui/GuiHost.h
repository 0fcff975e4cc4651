// What the extraction GUI tests share: a visible top-level window standing in for the main
// frame (it reflects its children's notifications and has a status bar with the path and
// count panes), fixture files, the clipboard and pixels read back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/win/StatusBar.h"
#include "framework/win/WindowImpl.h"
#include "tests/support/IconFixtures.h"

namespace twtest {

class CGuiHost : public tw::CWindowImpl {
public:
    CGuiHost();
    ~CGuiHost() override;

    tw::CStatusBar& StatusBar() { return statusBar_; }
    std::string PaneText(int id) const { return statusBar_.GetPaneText(id); }
    // Notifications from child come back to it as reflected messages.
    void ReflectFor(HWND child) { reflected_.push_back(child); }

protected:
    bool OnMessage(tw::CMessage& m) override;

private:
    tw::CStatusBar statusBar_;
    std::vector<HWND> reflected_;
};

// Handles every message waiting in this thread's queue.
void PumpMessages();

// The bytes of one clipboard format, empty when it is not there.
Bytes ReadClipboard(UINT format);

// A 32-bit picture of a window's client area, painted through WM_PRINTCLIENT, or painted
// on the screen as WM_PAINT does and read back from there.
class CClientPicture {
public:
    enum Source { kPrintClient, kScreen };
    explicit CClientPicture(HWND hwnd, Source source = kPrintClient);
    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF At(int x, int y) const;  // RGB
    // The smallest rectangle inside area holding every pixel that differs from background.
    RECT BoundsOfOthers(const RECT& area, COLORREF background) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;  // top-down rows, 0x00RRGGBB
};

// A library Wine ships, by the path the program sees it under.
std::string WineSystemFile(const char* name);

}  // namespace twtest
