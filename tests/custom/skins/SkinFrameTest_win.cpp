// Skins on real windows under Wine: skin.xml read through the XML document object, the
// frame's shape, size and hit test, the menu, and the choice kept in the settings.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include <commctrl.h>

#include "custom/skins/FrameSkinManager_win.h"
#include "custom/skins/SelectSkinsPage_win.h"
#include "custom/skins/SkinXml_win.h"
#include "resources/resource_skins.h"
#include "shell/settings/MemorySettingsStore.h"

namespace tw {
namespace {

// Every window the fixture opens uses this class; SetUp registers it with CountingProc as its
// window procedure.
const char kWindowClass[] = "TarnwickSkinTestWindow";

// Frame pieces of the test skin: a 30-pixel caption, 4 and 5 pixels at the sides, 6 below.
const char kParts[] = R"(<parts>
  <part name="TopLeft" rect="0,0,10,30"/><part name="Top" rect="10,0,10,30"/><part name="TopRight" rect="20,0,10,30"/>
  <part name="Left" rect="0,30,4,10"/><part name="Right" rect="4,30,5,10"/>
  <part name="BottomLeft" rect="0,40,8,6"/><part name="Bottom" rect="8,40,8,6" mode="stretch"/>
  <part name="BottomRight" rect="16,40,8,6"/><part name="Close" rect="30,0,16,14"/></parts>
  <anchors><anchor name="Close" rect="-24,6,16,14"/><anchor name="System" rect="6,6,16,16"/></anchors>
  <caption rect="30,0,300,30" fontFace="Tahoma" fontSize="90pt"/>
  <image path="frame.bmp"/><resizeBorder rect="4,4,4,4"/>)";

// Builds a complete skin.xml whose one windowSkin targets the given window kind, using kParts for
// the frame and splicing region in just before the closing windowSkin tag; an empty region gives a
// skin with no shape element at all.
std::string SkinXml(const std::string& region, const char* kind = "CMainWnd")
{
    return std::string("<?xml version=\"1.0\"?><root><skin><manifest description=\"Test skin\" author=\"T\"/>"
                       "<watermarks><watermark target=\"CCoolMenuBar\" path=\"frame.bmp\"/></watermarks>"
                       "<windowSkins><windowSkin><target window=\"") +
           kind + "\"/>" + kParts + region + "</windowSkin></windowSkins></skin></root>";
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // Binary mode writes the bytes unchanged, so bitmap headers and payloads land on disk exactly
    // as built.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A 64 x 48 24-bit bitmap file of one colour.
std::string BitmapFile()
{
    // Each row is 64 * 3 = 192 bytes, already a multiple of four, so no row padding is needed and
    // the pixel data is 192 * 48 = 9216 bytes.
    const int w = 64, h = 48, stride = w * 3;
    std::string data(static_cast<size_t>(stride * h), '\x60');
    // The pixel data starts at offset 54, which is the 14-byte file header plus the 40-byte info
    // header; the total file size is 54 plus the data size.
    BITMAPFILEHEADER file = {0x4D42, static_cast<DWORD>(54 + data.size()), 0, 0, 54};
    BITMAPINFOHEADER info = {sizeof(info), w, h, 1, 24, BI_RGB, static_cast<DWORD>(data.size()), 0, 0, 0, 0};
    // Only the first 14 and 40 bytes of each header are copied, so the file layout does not depend
    // on how the compiler pads the structures in memory.
    return std::string(reinterpret_cast<char*>(&file), 14) + std::string(reinterpret_cast<char*>(&info), 40) + data;
}

// Counts WM_NCCALCSIZE messages in the window property "calcs", so a test can tell whether
// switching skins made the window recompute its frame.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCALCSIZE)
        ::SetPropA(hwnd, "calcs", reinterpret_cast<HANDLE>(reinterpret_cast<INT_PTR>(::GetPropA(hwnd, "calcs")) + 1));
    // The property is removed at WM_NCDESTROY, the last message the window receives.
    if (msg == WM_NCDESTROY)
        ::RemovePropA(hwnd, "calcs");
    return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Shared with WatchForMenu, which runs as a timer callback; the Alt+Space test resets both before
// setting the timer.
bool g_menuSeen = false;
int g_ticks = 0;

// Closes the popup menu that a test opened, once seen (or after two seconds).
void CALLBACK WatchForMenu(HWND, UINT, UINT_PTR, DWORD)
{
    // Looks for a window of the system popup-menu class and records whether one has become
    // visible.
    HWND menu = ::FindWindowA("#32768", nullptr);
    g_menuSeen = g_menuSeen || (menu && ::IsWindowVisible(menu));
    // EndMenu closes the menu so that the blocking SendMessage in the test can return, whether or
    // not the menu was seen.
    if (g_menuSeen || ++g_ticks > 10)
        ::EndMenu();
}

class SkinFrameTest : public ::testing::Test {
protected:
    // Each test gets a fresh skins folder holding one subfolder per test skin, along with a
    // settings store and a registered window class.
    void SetUp() override
    {
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        // The process ID in the folder name keeps concurrently running test processes from sharing
        // a skins folder.
        folder_ = std::string(temp) + "tw-skins-" + std::to_string(::GetCurrentProcessId()) + "\\";
        ::CreateDirectoryA(folder_.c_str(), nullptr);
        AddSkin("Plain", SkinXml(""));
        AddSkin("Whole", SkinXml("<region><shape type=\"rectangle\" rect=\"0,0,-2,-2\"/></region>"));
        AddSkin("Empty", SkinXml("<region><shape type=\"ellipse\" rect=\"0,0,-2,-2\"/>"
                                 "<shape type=\"ellipse\" rect=\"0,0,-2,-2\" combine=\"diff\"/></region>"));
        // Broken XML, a 200-level nesting, a 2 MB comment, and a "Missing" folder that is never
        // created all count as unreadable skins.
        AddSkin("Broken", "<root><skin>");
        std::string wide = SkinXml("");
        const std::string left = "rect=\"0,30,4,10\"";
        // Makes the Left part 400 pixels wide, which leaves the 600-pixel test window with a far
        // larger frame than the other skins.
        wide.replace(wide.find(left), left.size(), "rect=\"0,30,400,10\"");
        AddSkin("Wide", wide);
        // An empty bitmap argument means no frame.bmp is written at all.
        AddSkin("NoBitmap", SkinXml(""), "");
        AddSkin("TextBitmap", SkinXml(""), "not a bitmap");
        std::string deep;
        for (int i = 0; i < 200; ++i)
            deep += "<a>";
        for (int i = 0; i < 200; ++i)
            deep += "</a>";
        AddSkin("Deep", "<root>" + deep + "</root>");
        AddSkin("Huge", "<root><!--" + std::string(2 * 1024 * 1024, 'x') + "--></root>");
        // Bitmaps whose headers promise more than the file holds.
        AddSkin("CutFrame", SkinXml(""), BitmapFile().substr(0, 200));
        std::string menuBar = SkinXml("");
        // The search text is unique to the watermark, because only that path is followed by the
        // closing watermarks tag. The 16 characters replaced are exactly path="frame.bmp", so the
        // frame image keeps frame.bmp while the menu bar gets a 60-byte menubar.bmp.
        menuBar.replace(menuBar.find("path=\"frame.bmp\"/></watermarks>"), 16, "path=\"menubar.bmp\"");
        AddSkin("CutMenuBar", menuBar);
        WriteFile(folder_ + "CutMenuBar\\menubar.bmp", BitmapFile().substr(0, 60));
        std::string huge = BitmapFile().substr(0, 54) + std::string(100, '\x60');
        // Bytes 18 and 22 are the low bytes of the width and height in the info header, which
        // starts at byte 14 and begins with its 4-byte size field. Only 100 pixel bytes follow the
        // header.
        huge[18] = huge[22] = 0;
        huge[19] = huge[23] = 0x10;  // 4096 x 4096
        AddSkin("Claims4096", SkinXml(""), huge);
        // Shapes that leave nothing of the window to see.
        AddSkin("OffWindow", SkinXml("<region><shape type=\"ellipse\" rect=\"100000,100000,100100,100100\"/></region>"));
        AddSkin("Negative", SkinXml("<region><shape type=\"rectangle\" rect=\"-5000,-5000,-4000,-4000\"/></region>"));
        AddSkin("Tiny", SkinXml("<region><shape type=\"rectangle\" rect=\"0,0,10,10\"/></region>"));
        // The minimum size is larger than any work area, so the WM_GETMINMAXINFO test can check
        // that it gets clamped.
        AddSkin("Giant", SkinXml("<minimumSize width=\"100000\" height=\"100000\"/>"));
        // A skin choice is written to this in-memory store rather than to real settings; TearDown
        // clears the instance.
        SettingsStore::SetInstance(&store_);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &CountingProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = kWindowClass;
        ::RegisterClassA(&wc);
    }
    void TearDown() override
    {
        // The manager goes first, while the window and the settings store it was working with
        // still exist.
        manager_.reset();
        if (window_ && ::IsWindow(window_))
            ::DestroyWindow(window_);
        SettingsStore::SetInstance(nullptr);
        // rmdir /s /q removes the folder together with every skin subfolder. CreateProcessA needs
        // a writable command line, which is why &command[0] is passed. The wait is capped at ten
        // seconds.
        std::string command = "cmd /c rmdir /s /q \"" + folder_ + "\"";
        STARTUPINFOA si = {sizeof(si)};
        PROCESS_INFORMATION pi = {};
        if (::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si,
                             &pi)) {
            ::WaitForSingleObject(pi.hProcess, 10000);
            ::CloseHandle(pi.hProcess);
            ::CloseHandle(pi.hThread);
        }
    }

    // Each skin gets its own folder with skin.xml, plus frame.bmp unless bitmap is empty. By
    // default frame.bmp is a valid 64 x 48 bitmap.
    void AddSkin(const std::string& name, const std::string& xml, const std::string& bitmap = BitmapFile())
    {
        std::string dir = folder_ + name;
        ::CreateDirectoryA(dir.c_str(), nullptr);
        WriteFile(dir + "\\skin.xml", xml);
        if (!bitmap.empty())
            WriteFile(dir + "\\frame.bmp", bitmap);
    }

    // The manager is built lazily on the skins folder. Resetting manager_ and calling this again
    // acts as a restart that reads the stored skin name.
    CFrameSkinManager& Manager()
    {
        if (!manager_)
            manager_ = std::make_unique<CFrameSkinManager>(folder_);
        return *manager_;
    }

    HWND OpenWindow()
    {
        // The window is 600 x 400, which is the size the hit-test coordinates and region boxes in
        // the tests are based on.
        window_ = ::CreateWindowExA(0, kWindowClass, "Skinned", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 600, 400,
                                    nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        // Drains the creation and showing messages so that the frame has settled before a test
        // inspects it.
        Pump();
        return window_;
    }

    // Dispatches every queued message for this thread; WM_QUIT is not treated specially.
    static void Pump()
    {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }

    static RECT RegionBox(HWND hwnd)
    {
        // If the window has no region, GetWindowRgn returns ERROR and the box stays at -1. The
        // tests use a left edge of -1 to mean that the standard frame is in use.
        RECT box = {-1, -1, -1, -1};
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        if (::GetWindowRgn(hwnd, region) != ERROR)
            ::GetRgnBox(region, &box);
        ::DeleteObject(region);
        return box;
    }

    // Gives the client rectangle relative to the window's top-left corner, so its left and top are
    // the left and top frame widths.
    static RECT ClientInWindow(HWND hwnd)
    {
        RECT window = {}, client = {};
        ::GetWindowRect(hwnd, &window);
        ::GetClientRect(hwnd, &client);
        ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
        ::OffsetRect(&client, -window.left, -window.top);
        return client;
    }

    static LRESULT HitAt(HWND hwnd, int x, int y)
    {
        RECT window = {};
        ::GetWindowRect(hwnd, &window);
        // WM_NCHITTEST takes screen coordinates, so the window-relative point is offset by the
        // window's origin.
        return ::SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y));
    }

    std::string folder_;
    MemorySettingsStore store_;
    std::unique_ptr<CFrameSkinManager> manager_;
    HWND window_ = nullptr;
};

TEST_F(SkinFrameTest, BrokenSkinFilesReadAsNothing)
{
    // Each skin is read from its skin.xml path, and "Missing" has no folder.
    EXPECT_TRUE(ReadSkinXml(folder_ + "Plain\\skin.xml"));
    for (const char* name : {"Broken", "Deep", "Huge", "Missing"})
        EXPECT_FALSE(ReadSkinXml(folder_ + name + "\\skin.xml")) << name;
    // Every such skin loads as no skin.
    HWND hwnd = OpenWindow();
    for (const char* name : {"Broken", "Deep", "Huge"}) {
        // Loading Plain first makes each bad skin replace a working skin, so the test sees that
        // the name, the stored setting and the region all get reset.
        Manager().Load("Plain", hwnd, false);
        ASSERT_EQ(Manager().SkinName(), "Plain");
        Manager().Load(name, hwnd, false);
        EXPECT_EQ(Manager().SkinName(), "") << name;
        EXPECT_EQ(store_.GetString("Config", "SkinName", "?"), "") << name;
        EXPECT_EQ(RegionBox(hwnd).left, -1) << name; // the standard frame is back
    }
}

TEST_F(SkinFrameTest, FrameSizeShapeAndHitTest)
{
    HWND hwnd = OpenWindow();
    Manager().Load("Whole", hwnd, false);
    Pump();
    EXPECT_TRUE(Manager().IsAttached(hwnd));
    RECT box = RegionBox(hwnd);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 600);
    EXPECT_EQ(box.bottom, 400);
    RECT client = ClientInWindow(hwnd);
    // The client area is inset by the skin's side widths: Left is 4 and Top is 30, while right is
    // 600 - 5 = 595 and bottom is 400 - 6 = 394.
    EXPECT_EQ(client.left, 4);
    EXPECT_EQ(client.top, 30);
    EXPECT_EQ(client.right, 595);
    EXPECT_EQ(client.bottom, 394);

    const struct {
        int x, y;
        LRESULT hit;
    } cases[] = {{580, 10, HTCLOSE},        {10, 10, HTSYSMENU}, {2, 200, HTLEFT},     {598, 2, HTTOPRIGHT},
                 {598, 398, HTBOTTOMRIGHT}, {300, 2, HTTOP},     {300, 15, HTCAPTION}, {300, 200, HTCLIENT}};
    for (const auto& c : cases)
        EXPECT_EQ(HitAt(hwnd, c.x, c.y), c.hit) << c.x << "," << c.y;

    // Without a region the window is a rectangle one pixel larger on each far edge.
    Manager().Load("Plain", nullptr, false);
    box = RegionBox(hwnd);
    EXPECT_EQ(box.right, 601);
    EXPECT_EQ(box.bottom, 401);
    ::SendMessageA(hwnd, WM_NCPAINT, 1, 0); // paints without failing
}

TEST_F(SkinFrameTest, AnEmptyShapeOrNoClientAreaKeepsTheStandardFrame)
{
    HWND hwnd = OpenWindow();
    RECT standard = ClientInWindow(hwnd);
    // Each of these skins still becomes the current skin by name, yet the window keeps its
    // standard client area and region.
    for (const char* name : {"Empty", "Wide", "OffWindow", "Negative", "Tiny"}) {
        Manager().Load(name, hwnd, false);
        Pump();
        EXPECT_EQ(Manager().SkinName(), name);
        EXPECT_EQ(RegionBox(hwnd).left, -1) << name;
        RECT client = ClientInWindow(hwnd);
        EXPECT_TRUE(::EqualRect(&client, &standard)) << name;
        EXPECT_EQ(HitAt(hwnd, 300, 200), HTCLIENT) << name;
    }
}

TEST_F(SkinFrameTest, MissingOrFalseBitmapsDrawNothing)
{
    HWND hwnd = OpenWindow();
    for (const char* name : {"NoBitmap", "TextBitmap"}) {
        Manager().Load(name, hwnd, false);
        EXPECT_EQ(Manager().SkinName(), name);
        EXPECT_FALSE(Manager().MenuBarWatermark()) << name;
        // A bitmap that is missing or unreadable removes only the images; the 30-pixel caption
        // taken from the parts' sizes still applies.
        EXPECT_EQ(ClientInWindow(hwnd).top, 30) << name; // the frame keeps the skin's sizes
        ::SendMessageA(hwnd, WM_NCPAINT, 1, 0);
        ::SendMessageA(hwnd, WM_NCACTIVATE, TRUE, 0);
    }
    EXPECT_TRUE(::IsWindow(hwnd));
}

TEST_F(SkinFrameTest, BitmapsCutShortDrawNothing)
{
    HWND hwnd = OpenWindow();
    for (const char* name : {"CutFrame", "CutMenuBar", "Claims4096"}) {
        Manager().Load(name, hwnd, false);
        EXPECT_EQ(Manager().SkinName(), name);
        EXPECT_FALSE(Manager().MenuBarWatermark()) << name;
        EXPECT_EQ(ClientInWindow(hwnd).top, 30) << name;
        ::SendMessageA(hwnd, WM_NCPAINT, 1, 0);
    }
    // Stored, it is loaded again at the next start, and the name is kept once it has loaded.
    manager_.reset();
    EXPECT_EQ(store_.GetString("Config", "SkinName", ""), "Claims4096");
    EXPECT_EQ(Manager().SkinName(), "Claims4096");
    EXPECT_EQ(store_.GetString("Config", "SkinName", ""), "Claims4096");
}

TEST_F(SkinFrameTest, AMinimumSizeBeyondTheScreenIsHeldToTheWorkArea)
{
    HWND hwnd = OpenWindow();
    Manager().Load("Giant", hwnd, false);
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    MINMAXINFO info = {};
    ::SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The minimum track size equals the work area's width and height, even though Giant asks for
    // 100000 x 100000.
    EXPECT_EQ(info.ptMinTrackSize.x, work.right - work.left);
    EXPECT_EQ(info.ptMinTrackSize.y, work.bottom - work.top);
}

TEST_F(SkinFrameTest, MenuSwitchesInPlaceAndTheSameSkinAgainDoesNothing)
{
    HWND hwnd = OpenWindow();
    RECT standard = ClientInWindow(hwnd);
    Manager().Attach(hwnd);
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    Manager().BuildMenu(popup);
    const auto& skins = Manager().Skins();
    // The count is the separator that was already in the popup, plus items 0 and 1, plus one item
    // for each skin.
    ASSERT_EQ(::GetMenuItemCount(popup), static_cast<int>(3 + skins.size()));
    EXPECT_EQ(::GetMenuItemID(popup, 0), 35701u);
    EXPECT_EQ(::GetMenuItemID(popup, 1), 33840u);
    EXPECT_EQ(::GetMenuState(popup, 35701, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    UINT whole = 0;
    // A skin's command ID is 35702 plus its index in Skins(). The CommandText check below shows
    // that the ID one past the last skin has no text.
    for (size_t i = 0; i < skins.size(); ++i) {
        if (skins[i] == "Whole")
            whole = static_cast<UINT>(35702 + i);
    }
    ASSERT_NE(whole, 0u);
    EXPECT_EQ(Manager().CommandText(whole), "Whole - Test skin");
    EXPECT_EQ(Manager().CommandText(35702 + static_cast<UINT>(skins.size())), "");

    Manager().OnMenuCommand(whole, hwnd);
    EXPECT_EQ(Manager().SkinName(), "Whole");
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(ClientInWindow(hwnd).top, 30);
    EXPECT_EQ(::GetMenuState(popup, whole, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(::GetMenuState(popup, 35701, MF_BYCOMMAND) & MF_CHECKED, 0u);

    // Records how many WM_NCCALCSIZE messages have arrived so far, so the test can confirm that
    // choosing the same skin again sends no new ones.
    INT_PTR calcs = reinterpret_cast<INT_PTR>(::GetPropA(hwnd, "calcs"));
    HBITMAP watermark = Manager().MenuBarWatermark();
    EXPECT_TRUE(watermark);
    Manager().OnMenuCommand(whole, hwnd);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(::GetPropA(hwnd, "calcs")), calcs); // not re-framed
    EXPECT_EQ(Manager().MenuBarWatermark(), watermark);                     // and the menu bar keeps its picture

    // Command 35701 is checked while no skin is loaded, and choosing it here removes the skin and
    // restores the client rectangle recorded before Attach.
    Manager().OnMenuCommand(35701, hwnd);
    EXPECT_EQ(Manager().SkinName(), "");
    EXPECT_EQ(RegionBox(hwnd).left, -1);
    RECT client = ClientInWindow(hwnd);
    EXPECT_TRUE(::EqualRect(&client, &standard));
    ::DestroyMenu(popup);
}

TEST_F(SkinFrameTest, TheChoiceSurvivesARestartAndAMissingSkinClearsIt)
{
    // The lowercase name matches the Whole folder, and the folder's spelling is what gets kept.
    Manager().Load("whole", nullptr, false);
    EXPECT_EQ(Manager().SkinName(), "Whole"); // the folder's own spelling
    manager_.reset();
    EXPECT_EQ(store_.GetString("Config", "SkinName", ""), "Whole");
    EXPECT_EQ(Manager().SkinName(), "Whole");
    EXPECT_GE(Manager().CurrentIndex(), 0);
    EXPECT_EQ(Manager().GetManifest(Manager().CurrentIndex()).author, "T");
    manager_.reset();

    // If the stored name has no folder, the next manager loads no skin and writes an empty name
    // back to the store.
    store_.SetString("Config", "SkinName", "Gone");
    EXPECT_EQ(Manager().SkinName(), "");
    EXPECT_EQ(Manager().CurrentIndex(), -1);
    EXPECT_EQ(store_.GetString("Config", "SkinName", "?"), "");
}

TEST_F(SkinFrameTest, DestroyedWindowsAreDetached)
{
    HWND hwnd = OpenWindow();
    Manager().Load("Plain", hwnd, false);
    ASSERT_TRUE(Manager().IsAttached(hwnd));
    ::DestroyWindow(hwnd);
    EXPECT_FALSE(Manager().IsAttached(hwnd));
}

TEST_F(SkinFrameTest, ButtonsAndKeyboardStillCloseTheWindow)
{
    // The close button: pressed and released over it.
    HWND hwnd = OpenWindow();
    Manager().Load("Plain", hwnd, false);
    RECT window = {};
    ::GetWindowRect(hwnd, &window);
    // These are the same window-relative coordinates that hit HTCLOSE under the Whole skin.
    LPARAM close = MAKELPARAM(window.left + 580, window.top + 10);
    ::SendMessageA(hwnd, WM_NCLBUTTONDOWN, HTCLOSE, close);
    ::SendMessageA(hwnd, WM_NCLBUTTONUP, HTCLOSE, close);
    Pump();
    EXPECT_FALSE(::IsWindow(hwnd));

    // Alt+F4.
    hwnd = OpenWindow();
    Manager().Attach(hwnd);
    ::SendMessageA(hwnd, WM_SYSKEYDOWN, VK_F4, 0x20000000);
    Pump();
    EXPECT_FALSE(::IsWindow(hwnd));

    // Alt+Space opens the system menu.
    hwnd = OpenWindow();
    Manager().Attach(hwnd);
    g_menuSeen = false;
    g_ticks = 0;
    // SendMessage with SC_KEYMENU does not return until the menu closes. A thread timer with no
    // window still fires inside the menu's own message loop, so WatchForMenu can see the menu and
    // close it.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 200, &WatchForMenu);
    ::SendMessageA(hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(g_menuSeen);
    EXPECT_TRUE(::IsWindow(hwnd));
}

TEST_F(SkinFrameTest, SelectSkinsPageChoosesAsTheMenuDoes)
{
    HWND host = OpenWindow();
    CSelectSkinsPage page(Manager(), host);
    HWND hwnd = page.CreateModeless(host);
    ASSERT_TRUE(hwnd);
    HWND list = ::GetDlgItem(hwnd, IDC_SKIN_LIST);
    HWND apply = ::GetDlgItem(hwnd, IDC_SKIN_APPLY);
    const auto& skins = Manager().Skins();
    EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(skins.size()));
    // With no skin loaded, the page opens with Disable checked, and both the list and Apply greyed
    // out.
    EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_SKIN_DISABLE), static_cast<UINT>(BST_CHECKED));
    EXPECT_FALSE(::IsWindowEnabled(list));
    EXPECT_FALSE(::IsWindowEnabled(apply));

    ::SendDlgItemMessageA(hwnd, IDC_SKIN_DISABLE, BM_CLICK, 0, 0);
    EXPECT_TRUE(::IsWindowEnabled(list));
    EXPECT_TRUE(::IsWindowEnabled(apply));
    int whole = -1;
    for (size_t i = 0; i < skins.size(); ++i) {
        if (skins[i] == "Whole")
            whole = static_cast<int>(i);
    }
    // Selecting and focusing the Whole item shows its manifest description in the comments box.
    LVITEMA state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = state.stateMask;
    ::SendMessageA(list, LVM_SETITEMSTATE, whole, reinterpret_cast<LPARAM>(&state));
    char comments[64] = {};
    ::GetDlgItemTextA(hwnd, IDC_SKIN_COMMENTS, comments, sizeof(comments));
    EXPECT_STREQ(comments, "Test skin");

    ::SendMessageA(apply, BM_CLICK, 0, 0);
    EXPECT_EQ(Manager().SkinName(), "Whole");
    EXPECT_TRUE(Manager().IsAttached(host));
    EXPECT_EQ(ClientInWindow(host).top, 30);
    // Once the choice is applied, Apply is greyed out again until the selection changes.
    EXPECT_FALSE(::IsWindowEnabled(apply));

    ::SendDlgItemMessageA(hwnd, IDC_SKIN_DISABLE, BM_CLICK, 0, 0);
    EXPECT_TRUE(::IsWindowEnabled(apply));
    ::SendMessageA(apply, BM_CLICK, 0, 0);
    EXPECT_EQ(Manager().SkinName(), "");
    ::DestroyWindow(hwnd);
}

} // namespace
} // namespace tw
