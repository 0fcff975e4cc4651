// Help > User Manual and F1 open the help file beside the program at its introduction;
// the language page's help opens the topic on language files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "shell/frame/FrameHelp.h"
#include "tests/shell/frame/FrameFixture.h"
#include "tests/support/WinProcess.h"

namespace {

// One recorded call to the help caller: owner window, file and topic, and command.
struct HelpCall {
    HWND owner;
    std::string fileAndTopic;
    UINT command;
};

class HelpCommandTest : public frametest::FrameTest {
protected:
    void SetUp() override
    {
        frametest::FrameTest::SetUp();
        // Help calls are routed into calls_. TearDown resets the caller to nullptr so this lambda,
        // which captures the fixture, is not left behind.
        tw::help::SetHelpCaller([this](HWND owner, const std::string& fileAndTopic, UINT command) {
            calls_.push_back({owner, fileAndTopic, command});
        });
    }
    void TearDown() override
    {
        tw::help::SetHelpCaller(nullptr);
        frametest::FrameTest::TearDown();
    }
    std::string HelpFile() const { return twtest::BinDir() + "Tarnwick.chm"; }

    std::vector<HelpCall> calls_;
};

TEST_F(HelpCommandTest, UserManualAndF1ShowTheIntroductionWithItsContents)
{
    ASSERT_NE(GetFileAttributesA(HelpFile().c_str()), INVALID_FILE_ATTRIBUTES) << "the build puts it beside us";
    OpenFrame();
    SendCommand(ID_HELP_MANUAL);
    HWND focus = frame_->IconViewPane().Window();
    ::SetFocus(focus);
    ::PostMessageA(focus, WM_KEYDOWN, VK_F1, 0x003B0001);
    ::PostMessageA(focus, WM_KEYUP, VK_F1, 0xC03B0001);
    Pump();
    // One call comes from the menu command and one from F1.
    ASSERT_EQ(calls_.size(), 2u);
    for (const HelpCall& call : calls_) {
        EXPECT_EQ(call.owner, frame_->Hwnd());
        EXPECT_EQ(call.fileAndTopic, HelpFile() + "::/intro.htm");
        EXPECT_EQ(call.command, 1u);  // HH_DISPLAY_TOC
    }
}

TEST_F(HelpCommandTest, LanguageFilesHaveATopicOfTheirOwn)
{
    // A null owner is passed, and no frame is opened for this call.
    tw::help::ShowTopic(nullptr, tw::help::kLocalizationTopic);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].fileAndTopic, HelpFile() + "::/localization.htm");
}

}  // namespace
