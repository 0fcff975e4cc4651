// What the frame saves and restores: placement, band layout, toolbar style and button
// order, splitter positions; and the customise dialog with its extra panel.
#include <string>

#include "resources/resource.h"
#include "shell/settings/AppSettings.h"
#include "shell/frame/FrameRecords.h"
#include "shell/frame/FrameToolbarTable.h"
#include "tests/shell/frame/FrameFixture.h"

namespace frametest {
namespace {

namespace frame = tw::frame;

// Builds the bytes of a "Placement" value by serialising a record with the given show command,
// normal rectangle and flags, so a test can seed the stored value in the same format that
// ParsePlacement reads back after a close. The RECT is copied field by field into the record's own
// rectangle.
std::vector<std::uint8_t> Placement(std::uint32_t show, RECT normal, std::uint32_t flags = 0)
{
    frame::PlacementRecord record;
    record.flags = flags;
    record.showCommand = show;
    record.normal = {normal.left, normal.top, normal.right, normal.bottom};
    return frame::SerializePlacement(record);
}

// Reads the toolbar's buttons back in display order as one vector, so a whole expected order can
// be compared at once. For example, a button, a separator and two more buttons come out as {57664,
// 0, 57601, 32103}.
std::vector<UINT> ToolbarCommands(HWND toolbar)
{
    std::vector<UINT> commands;
    int count = static_cast<int>(::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        ::SendMessageA(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        // A separator is recorded as 0 whatever its idCommand holds, because every expected vector
        // uses 0 for separators.
        commands.push_back((button.fsStyle & BTNS_SEP) ? 0u : static_cast<UINT>(button.idCommand));
    }
    return commands;
}

// Outer size of the window, frame included, taken from its screen rectangle. A rectangle from
// 30,40 to 670,520 gives 640 x 480.
SIZE WindowSize(HWND hwnd)
{
    RECT rect = {};
    ::GetWindowRect(hwnd, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

TEST_F(FrameTest, PlacementIsSavedOnCloseAndRestoredOnFirstPaint)
{
    tw::CMainFrame& frame = OpenFrame();
    // The keeper reports a restore as soon as OpenFrame returns, even though nothing was stored
    // before this first open.
    EXPECT_TRUE(frame.PlacementKeeper().HasRestored());
    ::SetWindowPos(frame.Hwnd(), nullptr, 30, 40, 640, 480, SWP_NOZORDER);
    EXPECT_EQ(CloseFrame(), 1);
    std::vector<std::uint8_t> value;
    ASSERT_TRUE(GetBinary("Placement", value));
    // The stored value must be exactly 44 bytes; its fields are checked through ParsePlacement,
    // not byte by byte.
    ASSERT_EQ(value.size(), 44u);
    auto saved = frame::ParsePlacement(value);
    ASSERT_TRUE(saved);
    // A plain shown window saves show command 1 and no flags.
    EXPECT_EQ(saved->showCommand, 1u);
    EXPECT_EQ(saved->flags, 0u);
    EXPECT_EQ(saved->normal.right - saved->normal.left, 640);
    EXPECT_EQ(saved->normal.bottom - saved->normal.top, 480);

    // The second open reads back the value the close just wrote, so the new window's outer size
    // must be the 640 x 480 set above.
    tw::CMainFrame& again = OpenFrame();
    SIZE size = WindowSize(again.Hwnd());
    EXPECT_EQ(size.cx, 640);
    EXPECT_EQ(size.cy, 480);
}

TEST_F(FrameTest, MaximisedPlacementRestoresMaximisedWithItsNormalRectangle)
{
    // A stored show command of 3 with flags 2 must bring the frame up zoomed, while it still
    // remembers the normal rectangle 50,60 to 550,460 for when it is restored.
    SetBinary("Placement", Placement(3, {50, 60, 550, 460}, 2));
    tw::CMainFrame& frame = OpenFrame();
    EXPECT_TRUE(::IsZoomed(frame.Hwnd()));
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    ::GetWindowPlacement(frame.Hwnd(), &wp);
    // GetWindowPlacement reports the restored rectangle even while the window is zoomed. Left 50
    // and bottom 460 therefore prove the stored rectangle was applied, not the maximised one.
    EXPECT_EQ(wp.rcNormalPosition.left, 50);
    EXPECT_EQ(wp.rcNormalPosition.bottom, 460);
    // Closing while still maximised must write back the same show command, flags and normal
    // rectangle, so the round trip is stable.
    EXPECT_EQ(CloseFrame(), 1);
    std::vector<std::uint8_t> value;
    ASSERT_TRUE(GetBinary("Placement", value));
    auto saved = frame::ParsePlacement(value);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->showCommand, 3u);
    EXPECT_EQ(saved->flags, 2u);
    EXPECT_EQ(saved->normal.left, 50);
}

TEST_F(FrameTest, UnusablePlacementsAreIgnored)
{
    // wrongLength keeps the full size but overwrites its first byte with 40. tooShort cuts the
    // value to 40 bytes. Both must be ignored just like the bad rectangles below.
    std::vector<std::uint8_t> wrongLength = Placement(1, {10, 10, 500, 400});
    wrongLength[0] = 40;
    std::vector<std::uint8_t> tooShort = Placement(1, {10, 10, 500, 400});
    tooShort.resize(40);
    const std::vector<std::uint8_t> cases[] = {
        Placement(1, {5000, 5000, 5600, 5400}),  // wholly off the screen
        Placement(1, {-900, 10, -300, 400}),     // left of it
        Placement(1, {500, 400, 100, 100}),      // inverted
        wrongLength,
        tooShort,
    };
    // SetBinary at the top of each pass overwrites whatever the previous CloseFrame saved, so each
    // open sees only its own case. Every unusable value must leave the 600 x 400 default: shown,
    // neither zoomed nor minimised.
    for (const auto& value : cases) {
        SetBinary("Placement", value);
        tw::CMainFrame& frame = OpenFrame();
        SIZE size = WindowSize(frame.Hwnd());
        EXPECT_EQ(size.cx, 600);
        EXPECT_EQ(size.cy, 400);
        EXPECT_TRUE(::IsWindowVisible(frame.Hwnd()));
        EXPECT_FALSE(::IsZoomed(frame.Hwnd()));
        EXPECT_FALSE(::IsIconic(frame.Hwnd()));
        CloseFrame();
    }
}

TEST_F(FrameTest, PlacementNeverRestoresAHiddenOrMinimisedWindow)
{
    // Each of these show commands is seeded with a usable rectangle. The window must still come up
    // visible and not minimised, so a stored hidden or minimised state is never reproduced.
    for (std::uint32_t show : {0u, 2u, 6u, 7u, 11u}) {
        SetBinary("Placement", Placement(show, {20, 20, 520, 420}));
        tw::CMainFrame& frame = OpenFrame();
        EXPECT_TRUE(::IsWindowVisible(frame.Hwnd())) << show;
        EXPECT_FALSE(::IsIconic(frame.Hwnd())) << show;
        CloseFrame();
    }
}

TEST_F(FrameTest, BandLayoutIsSavedAndAHiddenBandStaysHidden)
{
    OpenFrame();
    // One toggle hides the tools band before the close saves the layout.
    SendCommand(ID_VIEW_TOOLS_BAR);
    EXPECT_EQ(CloseFrame(), 1);
    // The find bar shares the menu bar's row.
    const UINT ids[] = {IDW_BAND_MENU, IDW_BAND_FIND, IDW_BAND_STANDARD, IDW_BAND_TOOLS};
    // Each band gets its own "bandN" value of exactly 80 bytes. N follows the order in ids, and
    // each record names its band by ID.
    for (int i = 0; i < 4; ++i) {
        std::vector<std::uint8_t> value;
        std::string name = "band" + std::to_string(i);
        ASSERT_TRUE(GetBinary(name.c_str(), value)) << name;
        ASSERT_EQ(value.size(), 80u);
        auto record = frame::ParseBandRecord(value);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->id, ids[i]);
        // Bytes 4 and 5 are compared raw, and the hidden tools band's record must carry the same
        // two bytes as the shown ones.
        EXPECT_EQ(value[4], 0x43);
        EXPECT_EQ(value[5], 0x03);
    }
    // The reopened frame applies the stored hidden state to the tools band, to its toolbar window
    // and to the View menu's check mark. The standard band stays shown and checked.
    tw::CMainFrame& again = OpenFrame();
    EXPECT_FALSE(again.ReBar().IsBandVisible(IDW_BAND_TOOLS));
    EXPECT_FALSE(::IsWindowVisible(again.ToolsToolbar()));
    EXPECT_TRUE(again.ReBar().IsBandVisible(IDW_BAND_STANDARD));
    EXPECT_FALSE(MenuState(ID_VIEW_TOOLS_BAR) & MF_CHECKED);
    EXPECT_TRUE(MenuState(ID_VIEW_STANDARD_BUTTONS) & MF_CHECKED);
}

TEST_F(FrameTest, BandRecordsMoveBandsAndBadRecordsAreIgnored)
{
    // Builds an 80-byte record naming one band, with the given style and a width of 200, in the
    // format the frame writes.
    auto record = [](UINT id, UINT style) {
        frame::BandRecord band;
        band.id = id;
        band.style = style;
        band.width = 200;
        return frame::SerializeBandRecord(band);
    };
    // band0 names the tools band: it moves to the front. band1 is not 80 bytes. band2 hides
    // the menu bar, which has no way back and stays shown.
    SetBinary("band0", record(IDW_BAND_TOOLS, RBBS_BREAK));
    // Cut to 60 bytes, this record would hide the standard band if it were read. The visibility
    // check below shows it is skipped.
    std::vector<std::uint8_t> shortRecord = record(IDW_BAND_STANDARD, RBBS_HIDDEN);
    shortRecord.resize(60);
    SetBinary("band1", shortRecord);
    SetBinary("band2", record(IDW_BAND_MENU, RBBS_HIDDEN));
    tw::CMainFrame& frame = OpenFrame();
    // band0's record names the tools band, so that band is moved to index 0.
    EXPECT_EQ(frame.ReBar().IdToIndex(IDW_BAND_TOOLS), 0);
    EXPECT_TRUE(frame.ReBar().IsBandVisible(IDW_BAND_STANDARD));
    EXPECT_TRUE(frame.ReBar().IsBandVisible(IDW_BAND_MENU));
    CloseFrame();

    // Only band0 is replaced. The other bandN values are the ones the close above saved.
    SetBinary("band0", record(12345, RBBS_HIDDEN));  // a band this frame does not have
    tw::CMainFrame& again = OpenFrame();
    // An unknown ID neither adds a band nor hides one: the count stays 4 and every known band is
    // visible.
    EXPECT_EQ(again.ReBar().BandCount(), 4);
    EXPECT_EQ(again.ReBar().IdToIndex(12345), -1);
    for (UINT id : {IDW_BAND_MENU, IDW_BAND_FIND, IDW_BAND_STANDARD, IDW_BAND_TOOLS})
        EXPECT_TRUE(again.ReBar().IsBandVisible(id)) << id;
}

TEST_F(FrameTest, EachRestoredBandKeepsItsOwnChevron)
{
    // The standard band moves to the front, over the menu bar, which has no chevron.
    const UINT order[] = {IDW_BAND_STANDARD, IDW_BAND_MENU, IDW_BAND_TOOLS};
    // Records exist only for these three bands, in this order, each with the record's default
    // style and a width of 200. No record names the find band.
    for (int i = 0; i < 3; ++i) {
        frame::BandRecord band;
        band.id = order[i];
        band.width = 200;
        SetBinary(("band" + std::to_string(i)).c_str(), frame::SerializeBandRecord(band));
    }
    tw::CMainFrame& frame = OpenFrame();
    // The chevron belongs to the band, not to the index. Index 0 now holds the standard band and
    // has a chevron, while index 1 holds the menu bar and has none.
    const struct {
        UINT id;
        bool chevron;
    } bands[] = {{IDW_BAND_STANDARD, true}, {IDW_BAND_MENU, false}, {IDW_BAND_TOOLS, true}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frame.ReBar().IdToIndex(bands[i].id), i);
        EXPECT_EQ((frame.ReBar().BandStyle(i) & RBBS_USECHEVRON) != 0, bands[i].chevron) << bands[i].id;
    }
}

TEST_F(FrameTest, ToolbarStartsWithTheDefaultButtonsAndLargeImages)
{
    tw::CMainFrame& frame = OpenFrame();
    HWND toolbar = frame.StandardToolbar().Hwnd();
    // This is the default order, with 0 for separators. The menu table in MainFrameMenuTest ties
    // 57601 to Extract from File and 57664 and 57665 to About and Exit.
    std::vector<UINT> expected = {57601, 33959, 0, 57604, 32837, 0, 33958, 0, 33158, 33780, 0, 57664, 57665};
    EXPECT_EQ(ToolbarCommands(toolbar), expected);
    int cx = 0, cy = 0;
    // Default images are 24 pixels wide, and hot and disabled image lists are set as well.
    ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(::SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0)), &cx, &cy);
    EXPECT_EQ(cx, 24);
    EXPECT_NE(::SendMessageA(toolbar, TB_GETHOTIMAGELIST, 0, 0), 0);
    EXPECT_NE(::SendMessageA(toolbar, TB_GETDISABLEDIMAGELIST, 0, 0), 0);
    // A fresh frame has no selection, so Export and Copy start disabled.
    EXPECT_FALSE(::SendMessageA(toolbar, TB_ISBUTTONENABLED, ID_EXPORT, 0)) << "nothing is selected";
    EXPECT_FALSE(::SendMessageA(toolbar, TB_ISBUTTONENABLED, ID_COPY_TO_CLIPBOARD, 0));
    EXPECT_EQ(CloseFrame(), 1);
    std::vector<std::uint8_t> order;
    ASSERT_TRUE(GetBinary("ToolBar", order));
    // The saved order takes 4 bytes per slot, separators included: 13 slots give 52 bytes.
    EXPECT_EQ(order.size(), expected.size() * 4);
    DWORD style = 0;
    ASSERT_TRUE(GetDword("MainToolBarStyle", style));
    // This is the style value a frame saves when no style was stored before it opened.
    EXPECT_EQ(style, 0x10000u);
}

TEST_F(FrameTest, SavedStyleAndButtonOrderAreApplied)
{
    SetDword("MainToolBarStyle", 0x2);  // selective text on the right, small icons
    // Slots 12, separator, 0 and 10 must come out as 57664, a separator, 57601 and 32103, as
    // checked below.
    SetBinary("ToolBar", frame::EncodeButtonOrder({12, frame::kSeparatorSlot, 0, 10}));
    tw::CMainFrame& frame = OpenFrame();
    HWND toolbar = frame.StandardToolbar().Hwnd();
    EXPECT_EQ(ToolbarCommands(toolbar), (std::vector<UINT>{57664, 0, 57601, 32103}));
    int cx = 0, cy = 0;
    ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(::SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0)), &cx, &cy);
    // Small icons mean 16-pixel images and no hot image list.
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(::SendMessageA(toolbar, TB_GETHOTIMAGELIST, 0, 0), 0);
    // Selective text uses list style plus mixed buttons, so only buttons flagged BTNS_SHOWTEXT get
    // a label. 57601 is flagged and 57664 is not.
    EXPECT_TRUE(::GetWindowLongA(toolbar, GWL_STYLE) & TBSTYLE_LIST);
    EXPECT_TRUE(::SendMessageA(toolbar, TB_GETEXTENDEDSTYLE, 0, 0) & TBSTYLE_EX_MIXEDBUTTONS);
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STYLE;
    ::SendMessageA(toolbar, TB_GETBUTTONINFOA, 57601, reinterpret_cast<LPARAM>(&info));
    EXPECT_TRUE(info.fsStyle & BTNS_SHOWTEXT);
    ::SendMessageA(toolbar, TB_GETBUTTONINFOA, 57664, reinterpret_cast<LPARAM>(&info));
    EXPECT_FALSE(info.fsStyle & BTNS_SHOWTEXT);
    ::SendMessageA(toolbar, TB_GETBUTTONINFOA, 32103, reinterpret_cast<LPARAM>(&info));
    // info is reused with its mask still TBIF_STYLE. 32103 is set up as a whole-button dropdown.
    EXPECT_TRUE(info.fsStyle & BTNS_WHOLEDROPDOWN);
}

TEST_F(FrameTest, CustomizeOffersTheExtraPanelAndAppliesItsChoices)
{
    tw::CMainFrame& frame = OpenFrame();
    HWND toolbar = frame.StandardToolbar().Hwnd();
    bool panelFound = false;
    bool busyWhileOpen = false;
    int smallWidth = 0;
    // The callback runs while the modal customise dialog is open, so every check of the dialog and
    // its panel happens inside it. The WM_CLOSE it posts at the end is what lets SendCommand
    // return.
    WhenDialogOpens(frame.Hwnd(), [&](HWND dialog) {
        HWND panel = frame.StandardToolbar().OptionsPanel();
        // The extra panel must be a direct child of the dialog, not of the frame.
        panelFound = panel && ::GetParent(panel) == dialog;
        busyWhileOpen = frame.IsBusy();
        if (panelFound) {
            HWND text = ::GetDlgItem(panel, IDC_TEXT_OPTIONS);
            HWND icons = ::GetDlgItem(panel, IDC_ICON_OPTIONS);
            // Three text choices and two icon choices. The icon box starts at index 0, the current
            // large icons.
            EXPECT_EQ(::SendMessageA(text, CB_GETCOUNT, 0, 0), 3);
            EXPECT_EQ(::SendMessageA(icons, CB_GETCOUNT, 0, 0), 2);
            EXPECT_EQ(::SendMessageA(icons, CB_GETCURSEL, 0, 0), 0);
            ::SendMessageA(text, CB_SETCURSEL, 1, 0);
            ::SendMessageA(panel, WM_COMMAND, MAKEWPARAM(IDC_TEXT_OPTIONS, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(text));
            ::SendMessageA(icons, CB_SETCURSEL, 1, 0);
            ::SendMessageA(panel, WM_COMMAND, MAKEWPARAM(IDC_ICON_OPTIONS, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(icons));
            // The selections above change text to choice 1 and icons to choice 1, and each sends
            // CBN_SELCHANGE as the combo box would. The image list is read here, while the dialog
            // is still open, to prove that icon choice 1 applies at once with 16-pixel images.
            int cy = 0;
            ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(::SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0)),
                                  &smallWidth, &cy);
        }
        ::PostMessageA(dialog, WM_CLOSE, 0, 0);
    });
    SendCommand(ID_VIEW_CUSTOMIZE);
    EXPECT_TRUE(panelFound);
    // The frame reports busy only while the dialog is open; it is clear again after the command
    // returns.
    EXPECT_TRUE(busyWhileOpen);
    EXPECT_EQ(smallWidth, 16);
    // Text choice 1 leaves two text rows, and the style saved on close reflects both choices.
    EXPECT_EQ(::SendMessageA(toolbar, TB_GETTEXTROWS, 0, 0), 2);
    EXPECT_FALSE(frame.IsBusy());
    EXPECT_EQ(CloseFrame(), 1);
    DWORD style = 0;
    ASSERT_TRUE(GetDword("MainToolBarStyle", style));
    EXPECT_EQ(style, 0x1u) << "show text labels, small icons";
}

TEST_F(FrameTest, SplitterPositionsComeFromAppSettingsAndGoBackOnClose)
{
    // A window tall enough for the icon view's row, the image strip's row and room to spare.
    // "MainPane" is the information pane's height: the icon view takes the rest.
    SetBinary("Placement", Placement(1, {0, 0, 600, 600}));
    // Stored positions apply on open: 180 for the vertical splitter, and 250 for the information
    // pane's height.
    SetDword("FolderPane", 180);
    SetDword("MainPane", 250);
    tw::CMainFrame& frame = OpenFrame();
    EXPECT_EQ(frame.VerticalSplitter().Position(), 180);
    EXPECT_EQ(WindowSize(frame.InformationContainer().Hwnd()).cy, 250);
    frame.VerticalSplitter().SetPosition(200);
    // Moving the horizontal splitter 10 pixels down shrinks the information pane below it from 250
    // to 240, the value saved as "MainPane". The vertical position 200 is saved as set.
    frame.HorizontalSplitter().SetPosition(frame.HorizontalSplitter().Position() + 10);
    EXPECT_EQ(CloseFrame(), 1);
    DWORD position = 0;
    ASSERT_TRUE(GetDword("FolderPane", position));
    EXPECT_EQ(position, 200u);
    ASSERT_TRUE(GetDword("MainPane", position));
    EXPECT_EQ(position, 240u);
}

}  // namespace
}  // namespace frametest
