// Room for the icons in the real main frame: the information pane keeps one row of the
// image strip and the icon view gets every other pixel, at any size; a split the user
// drags survives maximise and restore; the icons flow to the view's width.
#include <gtest/gtest.h>

#include "GuiHost.h"
#include "resources/resource.h"
#include "shell/frame/FrameRecords.h"
#include "tests/shell/frame/FrameFixture.h"

namespace {

using namespace twtest;

class FrameRoomTest : public frametest::FrameTest {
protected:
    void SetUp() override
    {
        frametest::FrameTest::SetUp();
        OpenFrame();
        ASSERT_TRUE(frame_->ExtractFile(WineSystemFile("shell32.dll")));
        Pump();
    }

    static std::vector<std::uint8_t> MaximisedPlacement()
    {
        tw::frame::PlacementRecord record;
        record.flags = 2;
        record.showCommand = SW_MAXIMIZE;
        record.normal = {40, 40, 640, 440};
        return tw::frame::SerializePlacement(record);
    }
    HWND View() { return frame_->IconViewPane().Window(); }
    HWND Information() { return frame_->InformationContainer().Hwnd(); }
    static int Height(HWND hwnd)
    {
        RECT rect = {};
        ::GetWindowRect(hwnd, &rect);
        return rect.bottom - rect.top;
    }
    static RECT Client(HWND hwnd)
    {
        RECT rect = {};
        ::GetClientRect(hwnd, &rect);
        return rect;
    }
    RECT ItemBounds(int index)
    {
        RECT rect = {LVIR_BOUNDS};
        ::SendMessageA(View(), LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    int ItemCount() { return static_cast<int>(::SendMessageA(View(), LVM_GETITEMCOUNT, 0, 0)); }
    // Rows of whole items that fit into the view's client area.
    int WholeRows()
    {
        const RECT first = ItemBounds(0);
        const int spacing = HIWORD(::SendMessageA(View(), LVM_GETITEMSPACING, FALSE, 0));
        return spacing > 0 ? (Client(View()).bottom - first.top - (first.bottom - first.top)) / spacing + 1 : 0;
    }
    void Show(int command)
    {
        ::ShowWindow(frame_->Hwnd(), command);
        Pump();
    }
    // The user drags the bar between the icon view and the information pane by dy pixels.
    void DragHorizontalBar(int dy)
    {
        HWND splitter = frame_->HorizontalSplitter().Hwnd();
        const int y = frame_->HorizontalSplitter().Position() + 1;
        ::SendMessageA(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
        ::SendMessageA(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, y + dy));
        ::SendMessageA(splitter, WM_LBUTTONUP, 0, MAKELPARAM(20, y + dy));
        Pump();
    }
};

TEST_F(FrameRoomTest, StripKeepsOneRowAndTheIconViewGetsTheRest)
{
    ASSERT_GT(ItemCount(), 20);
    const int stripRow = frame_->HorizontalSplitter().MinPaneSize(tw::CSplitter::kBottom);
    // The default size: at least one whole row of icons, both label lines included.
    EXPECT_GE(WholeRows(), 1);
    EXPECT_LE(ItemBounds(0).bottom, Client(View()).bottom);
    EXPECT_LE(Height(Information()), stripRow);

    Show(SW_MAXIMIZE);
    EXPECT_EQ(Height(Information()), stripRow);
    EXPECT_GE(WholeRows(), 5);

    Show(SW_RESTORE);
    EXPECT_GE(WholeRows(), 1);
    Show(SW_MAXIMIZE);
    EXPECT_EQ(Height(Information()), stripRow) << "restore and maximise again";

    // Closed at the default size, started again maximised: still the one row.
    Show(SW_RESTORE);
    CloseFrame();
    SetBinary("Placement", MaximisedPlacement());
    OpenFrame();
    ASSERT_TRUE(::IsZoomed(frame_->Hwnd()));
    EXPECT_EQ(Height(Information()), stripRow) << "after a restart";
}

TEST_F(FrameRoomTest, DraggedSplitSurvivesRestoreAndMaximise)
{
    Show(SW_MAXIMIZE);
    const int before = Height(Information());
    DragHorizontalBar(-200);
    const int dragged = Height(Information());
    EXPECT_EQ(dragged, before + 200);
    Show(SW_RESTORE);
    EXPECT_GE(WholeRows(), 1) << "the smaller window still shows a row of icons";
    Show(SW_MAXIMIZE);
    EXPECT_EQ(Height(Information()), dragged);
    CloseFrame();
    OpenFrame();
    ASSERT_TRUE(::IsZoomed(frame_->Hwnd()));
    EXPECT_EQ(Height(Information()), dragged) << "after a restart";
}

TEST_F(FrameRoomTest, IconsFlowToTheViewsWidth)
{
    Show(SW_MAXIMIZE);
    Show(SW_RESTORE);
    const int width = Client(View()).right;
    for (int i = 0; i < ItemCount(); ++i)
        ASSERT_LE(ItemBounds(i).right, width) << "item " << i << " beyond the right edge";
    const RECT explorer = Client(frame_->VerticalSplitter().Hwnd());
    frame_->VerticalSplitter().SetPosition(explorer.right / 2);
    Pump();
    const int narrower = Client(View()).right;
    ASSERT_LT(narrower, width);
    for (int i = 0; i < ItemCount(); ++i)
        ASSERT_LE(ItemBounds(i).right, narrower) << "item " << i << " after the explorer pane grew";
}

}  // namespace
