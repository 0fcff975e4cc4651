/*
 * Builds a fresh folder tree under the temporary folder for each external tools test, and owns the
 * tools manager and its link to the test frame. SetUp wipes the test's folder, named
 * <temp>\tw_tools_<test name>\, and then creates the root, config and defaults folders, so that
 * leftovers from an earlier run never reach a test. The link refers to both the frame and the
 * manager. For this reason, every step that replaces or ends either of them drops the link first.
 * OpenJoinedFrame creates a manager only when none exists yet.
 */
#include "tests/custom/tools/ToolsFixture.h"

#include <fstream>
#include <sstream>

namespace toolstest {

void ToolsTest::SetUp()
{
    FrameTest::SetUp();
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    root_ = std::string(temp) + "tw_tools_" + testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
    std::string command = "cmd /c rmdir /s /q \"" + root_ + "\" >nul 2>&1";
    // Output and errors are sent to nul, so a folder that does not exist yet passes quietly.
    std::system(command.c_str());
    ::CreateDirectoryA(root_.c_str(), nullptr);
    ::CreateDirectoryA(Config().c_str(), nullptr);
    ::CreateDirectoryA(Defaults().c_str(), nullptr);
}

void ToolsTest::TearDown()
{
    // The link is built on *frame_ and *manager_, so it goes before either of them. The manager
    // outlives the frame's teardown.
    link_.reset();
    FrameTest::TearDown();
    manager_.reset();
}

tw::ToolFolders ToolsTest::Folders() const
{
    return tw::ToolFolders::Make(Config(), "", User(), true);
}

void ToolsTest::Write(const std::string& path, const std::string& text)
{
    // The temporary stream is closed at the end of the statement, so the file is complete on
    // return.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ToolsTest::Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened yields an empty string.
    text << in.rdbuf();
    return text.str();
}

bool ToolsTest::Exists(const std::string& path)
{
    // Also true for folders, not only files.
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

tw::CExternalToolsManager& ToolsTest::Manager()
{
    // The old link still refers to the manager about to be replaced.
    link_.reset();
    manager_ = std::make_unique<tw::CExternalToolsManager>(Folders());
    return *manager_;
}

void ToolsTest::OpenJoinedFrame()
{
    if (!manager_)
        Manager();
    OpenFrame();
    link_ = std::make_unique<tw::CExternalToolsFrameLink>(*frame_, *manager_);
    Pump();
}

void ToolsTest::EndManager()
{
    link_.reset();
    manager_.reset();
}

}  // namespace toolstest
