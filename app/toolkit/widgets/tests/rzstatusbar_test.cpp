// The frame's status bar: indicator panes with widths of their own, and a framework window
// carried over one pane inside its borders (or over all of it without borders), following the
// bar when it is sized; pictured in screenshots/statusbar.png.
#include "app/toolkit/widgets/rzstatusbar.h"

#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/controls/statusbarcontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A frame window carries the bar, and the bar carries the clock. barWindow stands between them as
// a framework window around the bar's handle, so that the clock can have it as its parent.
class RZStatusBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        // The cast gives the null a type and so selects the constructor that takes a CWnd as
        // parent, here none.
        frame = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        frame->ChangeOutputSizePixel(Size(500, 120));
        frame->Show();
        ASSERT_TRUE(bar.Create(frame->GetPCWnd()));
        // Pane 0 is the message pane with id 0, and panes 1 and 2 are the indicators. Most tests
        // work on pane 1, which has a neighbour on either side.
        static constexpr unsigned ids[] = {0, 40044, 40325};
        ASSERT_TRUE(bar.SetIndicators(ids, 3));
        // The bar must have been created by now, since the wrapper stands for its window and the
        // clock is created inside it.
        barWindow.SetAsParentWrap(&bar);
        clock = std::make_unique<Window>(&barWindow, 0, WinKindChild);
        clock->ChangeBackgroundTexture(Texture(Color(40u << 8, 160u << 8, 60u << 8)));
    }
    void TearDown() override {
        // The windows go from the inside out: the clock before the bar that holds it, the bar
        // before the frame, and the toolkit last.
        clock.reset();
        plat::DestroyWindow(bar.GetSafeHwnd());
        frame.reset();
        ZWExit();
    }
    // The pane's rectangle in the bar.
    plat::RECT PaneRect(int pane) {
        plat::RECT rect{};
        // A failed lookup is recorded but does not end the test; the caller then gets an empty
        // rectangle.
        EXPECT_TRUE(bar.GetRect(pane, &rect));
        return rect;
    }

    std::unique_ptr<Window> frame;
    RZStatusBar bar;
    Window barWindow;
    std::unique_ptr<Window> clock;
};

TEST_F(RZStatusBarTest, PaneInfoKeepsIdAndStyleWhenTheWidthChanges) {
    unsigned id = 0;
    unsigned style = 0;
    int width = 0;
    bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(id, 40044u);
    EXPECT_EQ(width, RZStatusBar::kIndicatorWidth);
    // The width of 90 is there to be replaced: SetPaneWidth must change it to 150 and leave the id
    // and the style alone.
    bar.SetPaneInfo(1, 40044, RZStatusBar::kPaneNoBorders, 90);
    bar.SetPaneWidth(1, 150);
    bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(id, 40044u);
    EXPECT_EQ(style, RZStatusBar::kPaneNoBorders);
    EXPECT_EQ(width, 150);
    plat::RECT client{};
    plat::GetClientRect(bar.GetSafeHwnd(), &client);
    // Pane 0 takes what the others leave, so its right edge is the client width less the 150 of
    // pane 1 and the indicator width of pane 2.
    EXPECT_EQ(PaneRect(0).right, client.right - 150 - RZStatusBar::kIndicatorWidth)
        << "the message pane gives way";
    // There is no pane 7. The variables still hold 40044 and 150 from the call before, so the
    // zeros show that they are cleared and not just left untouched.
    bar.GetPaneInfo(7, id, style, width);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(width, 0);
}

TEST_F(RZStatusBarTest, AnEmbeddedWindowSitsInsideThePaneBorders) {
    int horizontal = 0;
    int vertical = 0;
    int spacing = 0;
    bar.GetBorders(horizontal, vertical, spacing);
    struct Case {
        const char* name;
        unsigned style;
        int inset;    // left and right, besides the border
        int topInset; // top and bottom
    };
    for (const Case& c : {Case{"with borders", 0, horizontal + spacing, vertical},
                          Case{"without borders", RZStatusBar::kPaneNoBorders, 0, 0}}) {
        SCOPED_TRACE(c.name);
        // The style is set before embedding because the window's place depends on it. The width of
        // 90 gives way to the 120 passed to EmbedWindow.
        bar.SetPaneInfo(1, 40044, c.style, 90);
        bar.EmbedWindow(1, clock.get(), 120);
        EXPECT_EQ(bar.embeddedPane, 1);
        EXPECT_EQ(bar.embeddedWidth, 120);
        EXPECT_EQ(bar.embeddedWindow, clock.get());
        const plat::RECT pane = PaneRect(1);
        // The pane's rectangle leaves out the gap to the next pane: with a gap of 2, a width of
        // 120 gives a rectangle 118 wide.
        EXPECT_EQ(pane.right - pane.left, 120 - (PaneRect(2).left - pane.right));
        EXPECT_TRUE(clock->IsVisible());
        // The window starts one pixel before the inset area and is one pixel larger, so both end
        // at the same edge. Without borders, a pane from 200 to 318 gives position 199 and width
        // 119, and 199 + 119 is 318 again.
        EXPECT_EQ(clock->GetPosPixel(), Point(pane.left + c.inset - 1, pane.top + c.topInset - 1));
        EXPECT_EQ(clock->GetSizePixel(), Size(pane.right - pane.left - 2 * c.inset + 1,
                                              pane.bottom - pane.top - 2 * c.topInset + 1));
    }
}

TEST_F(RZStatusBarTest, TheWindowFollowsWhenTheBarIsSized) {
    bar.EmbedWindow(1, clock.get(), 120);
    frame->ChangeOutputSizePixel(Size(420, 120));
    plat::RECT client{};
    plat::GetClientRect(frame->GetHWND(), &client);
    // The test moves the bar itself to the bottom of the smaller frame. EmbedWindow is not called
    // again, so the clock's new place must come from the bar's handling of its own size change.
    plat::MoveWindow(bar.GetSafeHwnd(), 0, client.bottom - 24, client.right, 24, 1);
    const plat::RECT pane = PaneRect(1);
    int horizontal = 0;
    int vertical = 0;
    int spacing = 0;
    bar.GetBorders(horizontal, vertical, spacing);
    EXPECT_EQ(clock->GetPosPixel().X(), pane.left + horizontal + spacing - 1);
    unsigned id = 0;
    unsigned style = 0;
    int width = 0;
    bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(width, 120);

    bar.SetPaneText(0, "Ready");
    clock->Invalidate();
    // Waiting messages are worked off first, then Update paints the clock, so that the pixel and
    // the picture show the finished state.
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&msg);
    clock->Update();
    const std::filesystem::path shots = ARDENIX_SCREENSHOTS;
    std::filesystem::create_directories(shots);
    const plat::HDC dc = plat::GetDC(clock->GetHWND());
    // Read from the high byte down, this is blue 60, green 160 and red 40: the clock's background
    // from SetUp.
    EXPECT_EQ(plat::GetPixel(dc, 3, 3), plat::COLORREF(0x3CA028u));
    plat::ReleaseDC(clock->GetHWND(), dc);
    ASSERT_TRUE(plat::SaveWindowImage(frame->GetHWND(), (shots / "statusbar.png").string()));
}

// The indicator list takes one to the most parts; panes are found by id and addressed from the
// first to the last, nothing outside them; a pane's text is its own.
TEST_F(RZStatusBarTest, IndicatorsAndPanesStandWithinTheirBounds) {
    static constexpr unsigned ids[] = {0, 40044, 40325};
    EXPECT_FALSE(bar.SetIndicators(nullptr, 3));
    EXPECT_FALSE(bar.SetIndicators(ids, 0));
    EXPECT_FALSE(bar.SetIndicators(ids, -1));
    EXPECT_EQ(bar.GetItemID(1), 40044u) << "a refused list keeps the panes";
    // Pane 0 gives up id 0 here, so the zeros below for panes 3 and -1 mean that there is no such
    // pane.
    bar.SetPaneInfo(0, 7, 0, 77);
    EXPECT_EQ(bar.GetItemID(0), 7u);
    EXPECT_EQ(bar.GetItemID(2), 40325u);
    EXPECT_EQ(bar.GetItemID(3), 0u);
    EXPECT_EQ(bar.GetItemID(-1), 0u);
    EXPECT_EQ(bar.CommandToIndex(7), 0);
    EXPECT_EQ(bar.CommandToIndex(40044), 1);
    EXPECT_EQ(bar.CommandToIndex(40325), 2);
    EXPECT_EQ(bar.CommandToIndex(99), -1);
    EXPECT_TRUE(bar.SetPaneText(2, "Ready"));
    EXPECT_EQ(bar.GetPaneText(2), "Ready");
    EXPECT_TRUE(bar.SetPaneText(0, "Saved"));
    EXPECT_EQ(bar.GetPaneText(0), "Saved");
    EXPECT_EQ(bar.GetPaneText(2), "Ready");
    EXPECT_FALSE(bar.SetPaneText(3, "Ready"));
    EXPECT_FALSE(bar.SetPaneText(-1, "Ready"));
    unsigned id = 0;
    unsigned style = 0;
    int width = 0;
    bar.GetPaneInfo(0, id, style, width);
    EXPECT_EQ(width, 77);
    // Writing outside the panes is ignored, so id 8 turns up nowhere afterwards.
    bar.SetPaneInfo(3, 8, 0, 55);
    bar.SetPaneInfo(-1, 8, 0, 55);
    EXPECT_EQ(bar.CommandToIndex(8), -1);

    // One entry more than allowed is refused and the three old panes stay; exactly SB_MAXPARTS
    // entries are taken, which makes SB_MAXPARTS - 1 the last valid index.
    std::vector<unsigned> most(plat::SB_MAXPARTS + 1, 1);
    EXPECT_FALSE(bar.SetIndicators(most.data(), plat::SB_MAXPARTS + 1));
    EXPECT_EQ(bar.GetItemID(2), 40325u);
    EXPECT_TRUE(bar.SetIndicators(most.data(), plat::SB_MAXPARTS));
    EXPECT_EQ(bar.GetItemID(plat::SB_MAXPARTS - 1), 1u);
    EXPECT_EQ(bar.GetItemID(plat::SB_MAXPARTS), 0u);
}

} // namespace
