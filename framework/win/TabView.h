// A tab strip over a stack of page windows: one page is shown at a time, in the tab
// control's display area. Pages are created by their owners as children of this window.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/core/StdStr.h"
#include "framework/win/WindowImpl.h"

namespace tw {

class CTabView : public CWindowImpl {
public:
    HWND Create(HWND parent);

    // Adds a page; the first page added becomes the active one. Returns its index.
    int AddPage(HWND page, const TStdStr& title);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    HWND Page(int index) const;
    TStdStr PageTitle(int index) const;
    void SetPageTitle(int index, const TStdStr& title);
    void SetActivePage(int index);
    int ActivePage() const { return active_; }
    HWND TabControl() const { return tabs_; }

    void UpdateLayout();

protected:
    bool OnMessage(CMessage& m) override;

private:
    HWND tabs_ = nullptr;
    std::vector<HWND> pages_;
    int active_ = -1;
};

}  // namespace tw
