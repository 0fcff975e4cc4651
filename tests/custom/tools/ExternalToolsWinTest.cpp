// The external tools in a real frame: the submenu, the bar and its pictures, the texts of
// tool commands, starting a tool, and where the list is saved.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "custom/UserFolders_win.h"
#include "framework/win/ImageRegistry.h"
#include "framework/win/StringResources.h"
#include "resources/resource.h"
#include "tests/support/WinProcess.h"
#include "tests/custom/tools/ToolsFixture.h"

namespace toolstest {
namespace {

// A 32 x 16 24-bit bitmap: two pictures, magenta on the left half.
std::string TwoPictureBitmap()
{
    const int width = 32, height = 16, stride = width * 3;
    // A 14-byte file header and a 40-byte info header, then 16 rows of 96 bytes. 96 is already a
    // multiple of 4, so the rows need no padding.
    std::vector<std::uint8_t> file(54 + stride * height, 0);
    auto put32 = [&file](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &file[54 + y * stride + x * 3];
            p[0] = x < 16 ? 255 : 0;  // blue
            p[1] = 0;
            // Blue 255 and red 255 give magenta on the left 16 columns. The right half is dark
            // red.
            p[2] = x < 16 ? 255 : 128;  // red
        }
    }
    return std::string(file.begin(), file.end());
}

std::vector<UINT> MenuIds(HMENU menu)
{
    std::vector<UINT> ids;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
        ids.push_back(::GetMenuItemID(menu, i));
    return ids;
}

const std::string kProbe = twtest::BinDir() + "tw_tool_probe.exe";

TEST_F(ToolsTest, MenuAndBarShowTheResolvableTools)
{
    Write(Defaults() + "pics.bmp", TwoPictureBitmap());
    // Probe has a full path after a blank, and cmd.exe is found by the system. Missing and Lost
    // picture name no program that exists.
    Write(Config() + "ExtTools.ini", "[Probe]\r\ncommand= " + kProbe + "\r\n[Missing]\r\ncommand=not-here.exe\r\n"
                                     "[Pictured]\r\ncommand=cmd.exe\r\nicon=pics.bmp\r\n"
                                     "[Lost picture]\r\ncommand=not-here.exe\r\nicon=none.bmp\r\n");
    OpenJoinedFrame();
    ASSERT_EQ(manager_->Count(), 4u);

    HMENU submenu = link_->Submenu();
    ASSERT_NE(submenu, nullptr);
    // Only Probe and Pictured are listed, each keeping the id of its list index, so 33551 is
    // skipped.
    EXPECT_EQ(MenuIds(submenu), (std::vector<UINT>{ID_TOOLS_MANAGE, 0, 33550, 33552}));
    char text[64] = {};
    ::GetMenuStringA(submenu, 0, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(text, "Tools &Manager...");
    ::GetMenuStringA(submenu, 3, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(text, "Pictured");

    // The bar: the drop-down, then a button per tool that can be started (no blank ones).
    HWND bar = frame_->ToolsToolbar();
    EXPECT_EQ(::GetDlgCtrlID(bar), IDW_TOOLS_BAR);
    ASSERT_EQ(::SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 3);
    const struct {
        int id;
        int image;
    } expected[] = {{ID_TOOLS_DROPDOWN, 0}, {33550, 1}, {33552, 2}};
    for (int i = 0; i < 3; ++i) {
        TBBUTTON button = {};
        ::SendMessageA(bar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        EXPECT_EQ(button.idCommand, expected[i].id);
        EXPECT_EQ(button.iBitmap, expected[i].image) << i;
    }
    // Four images: the generic picture, Probe's, and the two cut from the 32-pixel-wide bitmap.
    EXPECT_EQ(ImageList_GetImageCount(manager_->Images()), 4);  // generic, probe, two from the bitmap

    EXPECT_EQ(tw::CImageRegistry::Instance().ImageForCommand(33552), tw::MakePicture(4, 2));
    EXPECT_EQ(tw::CImageRegistry::Instance().ImageForCommand(ID_TOOLS_MANAGE), tw::MakePicture(4, 0));
    // The "External Tools" item of the Tools menu shows the generic tool picture too.
    HMENU tools = Popup({2});
    ::SendMessageA(frame_->Hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(tools), 2);
    MENUITEMINFOA item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_BITMAP | MIIM_SUBMENU;
    ASSERT_TRUE(::GetMenuItemInfoA(tools, 0, TRUE, &item));
    EXPECT_EQ(item.hSubMenu, submenu);
    EXPECT_EQ(item.hbmpItem, HBMMENU_CALLBACK);
    // The prompt is the tool's title and the tooltip its resolved path. 33551 does not resolve, so
    // its prompt is empty.
    EXPECT_EQ(tw::CommandPrompt(33550), "Probe");
    EXPECT_EQ(tw::CommandTooltip(33550), kProbe);
    EXPECT_EQ(tw::CommandPrompt(33551), "");
    EXPECT_EQ(tw::CommandTooltip(ID_TOOLS_DROPDOWN), "External Tools");
}

TEST_F(ToolsTest, ShippedDefaultsListToolsOfEveryWindows)
{
    tw::ToolFolders folders = Folders();
    // Loads the list shipped next to the program instead of a test-written one.
    folders.defaults = twtest::BinDir() + "config\\defaults\\";
    manager_ = std::make_unique<tw::CExternalToolsManager>(folders);
    OpenJoinedFrame();
    ASSERT_GE(manager_->Count(), 3u);
    std::vector<std::string> names;
    char text[64] = {};
    // Items 0 and 1 are the manager item and the separator, so the tool names start at 2.
    for (int i = 2; i < ::GetMenuItemCount(link_->Submenu()); ++i) {
        ::GetMenuStringA(link_->Submenu(), i, text, sizeof(text), MF_BYPOSITION);
        names.push_back(text);
    }
    // Wine has no Paint: its tool gets neither a menu item nor a button.
    EXPECT_EQ(names, (std::vector<std::string>{"Notepad", "Command Prompt", "Explorer"}));
    EXPECT_EQ(::SendMessageA(frame_->ToolsToolbar(), TB_BUTTONCOUNT, 0, 0), 1 + static_cast<LRESULT>(names.size()));
}

// Notes which popups the frame opens, and closes each at once.
class CPopupWatch : public tw::IMessageHandler {
public:
    // Returning false lets the frame handle the message as usual. Posting WM_CANCELMODE ends the
    // popup, so the sent WM_NOTIFY below can return.
    bool ProcessMessage(tw::CMessage& m) override
    {
        if (m.msg == WM_INITMENUPOPUP) {
            opened.push_back(reinterpret_cast<HMENU>(m.wParam));
            ::PostMessageA(m.hwnd, WM_CANCELMODE, 0, 0);
        }
        return false;
    }
    std::vector<HMENU> opened;
};

TEST_F(ToolsTest, TheBarsDropDownOpensTheSubmenu)
{
    OpenJoinedFrame();
    CPopupWatch watch;
    frame_->AddMessageHandler(&watch);
    HWND bar = frame_->ToolsToolbar();
    NMTOOLBARA notice = {};
    notice.hdr.hwndFrom = bar;
    notice.hdr.idFrom = IDW_TOOLS_BAR;
    notice.hdr.code = TBN_DROPDOWN;
    notice.iItem = ID_TOOLS_DROPDOWN;
    ::SendMessageA(frame_->Hwnd(), WM_NOTIFY, IDW_TOOLS_BAR, reinterpret_cast<LPARAM>(&notice));
    frame_->RemoveMessageHandler(&watch);
    EXPECT_EQ(watch.opened, std::vector<HMENU>{link_->Submenu()});
}

TEST_F(ToolsTest, NoListGivesTheManagerItemAndTheDropDownOnly)
{
    OpenJoinedFrame();
    EXPECT_EQ(MenuIds(link_->Submenu()), (std::vector<UINT>{ID_TOOLS_MANAGE, 0}));
    EXPECT_EQ(::SendMessageA(frame_->ToolsToolbar(), TB_BUTTONCOUNT, 0, 0), 1);
}

TEST_F(ToolsTest, RunStartsTheProgramInTheExpandedFolder)
{
    // The probe writes its arguments and its working folder to the file named by TW_PROBE_LOG.
    const std::string log = root_ + "probe.log";
    ::SetEnvironmentVariableA("TW_PROBE_LOG", log.c_str());
    Write(Config() + "ExtTools.ini",
          "[Probe]\r\ncommand=" + kProbe + "\r\narguments=-x  \"two words\" $FILE\r\npath=$WINDIR\r\n");
    OpenJoinedFrame();
    SendCommand(33550);
    // Waits up to about ten seconds for the log to appear, then a further 200 ms so the probe can
    // finish writing.
    for (int i = 0; i < 100 && Read(log).empty(); ++i)
        ::Sleep(100);
    ::Sleep(200);
    char windows[MAX_PATH] = {};
    ::GetWindowsDirectoryA(windows, MAX_PATH);
    const std::string text = Read(log);
    ::SetEnvironmentVariableA("TW_PROBE_LOG", nullptr);
    // The arguments keep their double blank and quotes, and an empty $FILE leaves only the
    // trailing blank.
    EXPECT_NE(text.find("-x  \"two words\" \n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("\n") + windows), std::string::npos) << text;
}

TEST_F(ToolsTest, ChangedListIsSavedAndReadAtTheNextStart)
{
    Write(Defaults() + "ExtTools.ini", "[Default]\r\ncommand=notepad.exe\r\n");
    Manager();
    ASSERT_EQ(manager_->Count(), 1u);
    EndManager();
    // Loading the defaults and ending without a change writes nothing.
    EXPECT_FALSE(Exists(Config() + "ExtTools.ini"));  // nothing changed, nothing written

    Manager().ReplaceAll({});
    EndManager();
    EXPECT_EQ(Read(Config() + "ExtTools.ini"), "");
    // The empty config list now wins over the defaults.
    EXPECT_EQ(Manager().Count(), 0u);  // the defaults do not come back
}

TEST_F(ToolsTest, ReadOnlyProgramFolderSavesPerUser)
{
    // A file where the config folder should be: nothing can be created in it.
    const std::string blocked = root_ + "blocked\\";
    Write(root_ + "blocked", "");
    // IsFolderWritable sees that nothing can be created under `blocked`, so saves go to the user
    // folder.
    tw::ToolFolders folders = tw::ToolFolders::Make(blocked, "", User(), tw::userfolders::IsFolderWritable(blocked));
    EXPECT_FALSE(folders.programWritable);
    {
        tw::CExternalToolsManager manager(folders);
        tw::ExternalTool tool;
        tool.title = "Mine";
        tool.command = "notepad.exe";
        // The manager goes out of scope at the brace below. The per-user file is checked after
        // that, so the save is expected when it ends.
        manager.ReplaceAll({tool});
    }
    EXPECT_NE(Read(User() + "ExtTools.ini").find("[Mine]"), std::string::npos);
    tw::CExternalToolsManager again(folders);
    ASSERT_EQ(again.Count(), 1u);
    EXPECT_EQ(again.At(0).title, "Mine");
}

}  // namespace
}  // namespace toolstest
