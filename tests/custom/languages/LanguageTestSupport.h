// Shared by the language and Options tests: the frame with the customisation services,
// started in English, and readers for the texts on screen.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "tests/shell/frame/FrameFixture.h"
#include "custom/CustomServices_win.h"
#include "custom/languages/LanguageManager_win.h"

namespace langtest {

inline int LanguageIndex(const std::string& name)
{
    for (int i = 0; i < tw::LanguageManager::Instance().Count(); ++i) {
        if (tw::LanguageManager::Instance().At(i).name == name)
            return i;
    }
    return -1;
}

inline std::string TextOf(HWND window)
{
    char text[512] = {};
    ::GetWindowTextA(window, text, sizeof(text));
    return text;
}

inline std::string MenuItemText(HMENU menu, int position)
{
    char text[512] = {};
    ::GetMenuStringA(menu, position, text, sizeof(text), MF_BYPOSITION);
    return text;
}

class CustomFrameTest : public frametest::FrameTest {
protected:
    tw::CMainFrame& OpenCustomFrame()
    {
        tw::CMainFrame& frame = OpenFrame();
        services_ = std::make_unique<tw::CCustomServices>(frame);
        services_->Start();
        services_->LanguageMenu().Select(0);  // every test starts in English
        Pump();
        return frame;
    }
    void TearDown() override
    {
        if (services_)
            services_->LanguageMenu().Select(0);
        services_.reset();
        frametest::FrameTest::TearDown();
    }

    std::unique_ptr<tw::CCustomServices> services_;
};

}  // namespace langtest
