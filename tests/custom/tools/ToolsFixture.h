// A frame with the external tools joined to it, reading and writing its list in a
// temporary folder laid out as beside the program: <root>\config\, <root>\config\defaults\.
#pragma once

#include <memory>
#include <string>

#include "custom/tools/ExternalToolsFrameLink_win.h"
#include "custom/tools/ExternalToolsManager_win.h"
#include "tests/shell/frame/FrameFixture.h"

namespace toolstest {

class ToolsTest : public frametest::FrameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Config() const { return root_ + "config\\"; }
    std::string Defaults() const { return root_ + "config\\defaults\\"; }
    std::string User() const { return root_ + "user\\"; }
    tw::ToolFolders Folders() const;

    static void Write(const std::string& path, const std::string& text);
    static std::string Read(const std::string& path);
    static bool Exists(const std::string& path);

    // A new manager on the folders, and a frame joined to it.
    tw::CExternalToolsManager& Manager();
    void OpenJoinedFrame();
    // Drops the link and the manager, saving as the program does when it ends.
    void EndManager();

    std::string root_;
    std::unique_ptr<tw::CExternalToolsManager> manager_;
    std::unique_ptr<tw::CExternalToolsFrameLink> link_;
};

}  // namespace toolstest
