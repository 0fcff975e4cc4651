// Tarnwick.exe started for real: a language chosen from the menu shows at once and is the
// one the next start shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ProductIdentity.h"
#include "tests/support/WinProcess.h"

namespace {

const char* const kClass = tw::product::kMainWindowClass;
const std::string kConfigKey = std::string(tw::product::kProductKeyPath) + "\\Config";
const UINT kFirstLanguageCommand = 35500;

// Puts the user's own language choice back when the test ends.
class KeptLanguageChoice {
public:
    KeptLanguageChoice() { had_ = twtest::ReadUserValue(kConfigKey.c_str(), "Language", value_); }
    ~KeptLanguageChoice()
    {
        if (had_)
            ::RegSetKeyValueA(HKEY_CURRENT_USER, kConfigKey.c_str(), "Language", REG_SZ, value_.data(),
                              static_cast<DWORD>(value_.size()));
        else
            ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kConfigKey.c_str(), "Language");
    }

private:
    bool had_ = false;
    std::vector<BYTE> value_;
};

std::string WaitForIdleText(HWND frame, const std::string& expected)
{
    std::string text;
    for (int i = 0; i < 100 && text != expected; ++i, ::Sleep(50))
        text = twtest::StatusPaneText(frame, 0);
    return text;
}

void Close(twtest::ChildProcess& process, HWND frame)
{
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(process.Wait(20000), 1u);
}

TEST(LanguageProcess, ChoiceShowsAtOnceAndSurvivesARestart)
{
    KeptLanguageChoice kept;
    ::RegSetKeyValueA(HKEY_CURRENT_USER, kConfigKey.c_str(), "Language", REG_SZ, "English", 8);
    {
        twtest::ChildProcess first;
        ASSERT_TRUE(first.Start("Tarnwick.exe"));
        HWND frame = twtest::WaitForWindow(kClass, first.Id(), 20000);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(WaitForIdleText(frame, "Ready"), "Ready");
        // The order of the languages after English is the folder's; try each until German shows.
        std::string shown;
        for (UINT i = 1; i < 4 && shown != "Bereit"; ++i) {
            ::PostMessageA(frame, WM_COMMAND, kFirstLanguageCommand + i, 0);
            shown = WaitForIdleText(frame, "Bereit");
        }
        EXPECT_EQ(shown, "Bereit");
        Close(first, frame);
    }
    twtest::ChildProcess second;
    ASSERT_TRUE(second.Start("Tarnwick.exe"));
    HWND frame = twtest::WaitForWindow(kClass, second.Id(), 20000);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(WaitForIdleText(frame, "Bereit"), "Bereit");
    Close(second, frame);
}

}  // namespace
