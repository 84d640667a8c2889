// Pictures of a grid window with several panes and of a floating pane, written to
// screenshots/gridwindow.png and screenshots/floatinggridwindow.png, with the geometry checked:
// splitters where the arrangement put them, gripper bars 14 pixels high, titles only on panes
// taller than 80 pixels.
#include "app/panegrid/grid/floatinggridwindow.h"
#include "app/panegrid/grid/gridnodegripper.h"
#include "app/panegrid/grid/gridsplitter.h"
#include "app/panegrid/grid/tests/gridtesthelpers.h"
#include "app/panegrid/panes/titlewindow.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "platform/window/gdi.h"

namespace {

class GridScreenshotTest : public GridWindowTest {
protected:
    void TearDown() override {
        grid.reset();
        GridWindowTest::TearDown();
    }
    FixedWorkArea workArea;
    settingstest::ScratchFolder folder;
    std::unique_ptr<TestGrid> grid;
};

TEST_F(GridScreenshotTest, AGridWithSeveralPanesAndAFloatingPane) {
    grid = std::make_unique<TestGrid>(host.get(),
                                      std::vector<TestGrid::Slot>{{0, "Nota", "Notation"},
                                                                  {1, "Eng0", "Engine"},
                                                                  {2, "Clock", "Clock"},
                                                                  {3, "Book", "Book"}},
                                      folder.Entry("Default.lay"));
    grid->withTitles = true;
    grid->SetPosSizePixel(Point(0, 0), Size(800, 600));
    grid->InitPanes();
    grid->BuildDefaultLayout();
    // The clock pane stays low: 60 pixels below its gripper, too low for a title.
    grid->recipes[2].maxSize = Size(32767, 74);
    for (int slot = 0; slot < 4; ++slot)
        grid->visible[slot] = true;
    grid->ApplyLayout();
    Pump();

    GridBag& bag = *grid->GetBag();
    const GridComposite& root = *bag.GetRoot();
    ASSERT_EQ(root.GetOrientation(), GridOrientHorizontal);
    GridSplitter& between = *root.GetSplitter(0);
    EXPECT_EQ(between.GetPosPixel().X(), bag.GetFreeSpace()->GetWidth());
    EXPECT_EQ(between.GetSizePixel(), Size(8, 600));
    const GridComposite& column = *root.GetChild(1)->AsComposite();
    for (int i = 0; i + 1 < column.GetCount(); ++i) {
        const GridElement& above = *column.GetChild(i);
        EXPECT_EQ(column.GetSplitter(i)->GetPosPixel().Y(), above.GetY() + above.GetHeight());
    }
    for (int slot = 0; slot < 4; ++slot) {
        auto& node = *static_cast<GridDragNode*>(bag.FindNodeOf(grid->panes[slot]));
        EXPECT_EQ(node.GetGripper()->GetSizePixel().Height(), 14) << slot;
        EXPECT_EQ(grid->panes[slot]->GetPosPixel().Y(), 14) << slot;
        const int paneHeight = grid->panes[slot]->GetOutputSizePixel().Height();
        const TitleWindow* title = grid->PaneOf(slot)->GetTitleWindow();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->IsVisible(), paneHeight > 80) << slot << ": " << paneHeight;
    }
    EXPECT_LE(grid->panes[2]->GetOutputSizePixel().Height(), 80) << "kept low by its maximum";

    // The splitter's own pixels carry its colour; the gripper's grip bars are drawn.
    between.Window::Invalidate();
    plat::UpdateWindow(between.GetHWND());
    const GridNodeGripper& gripper =
        *static_cast<GridDragNode*>(bag.FindNodeOf(grid->panes[0]))->GetGripper();
    plat::UpdateWindow(gripper.GetHWND());
    Pump();
    // The splitter bar is bevelled across its thickness and alike along its length.
    EXPECT_NE(Pixel(between, 0, 20), Pixel(between, 7, 20));
    EXPECT_EQ(Pixel(between, 4, 20), Pixel(between, 4, 580));
    EXPECT_NE(Pixel(gripper, 10, 4), Pixel(gripper, 10, 6)) << "a grip bar at y = 2 to 4";
    SaveScreenshot(*grid, "gridwindow.png");

    bag.FloatPane(grid->panes[1]);
    ASSERT_EQ(bag.GetFloatingWindows().size(), 1u);
    FloatingGridWindow& floating = *bag.GetFloatingWindows().front();
    Pump();
    EXPECT_EQ(grid->panes[1]->GetPosPixel(), Point(0, 0));
    EXPECT_EQ(grid->panes[1]->GetOutputSizePixel(), floating.GetOutputSizePixel());
    EXPECT_EQ(floating.GetText(), "Engine");
    SaveScreenshot(floating, "floatinggridwindow.png");
    SaveScreenshot(*grid, "gridwindow-after-float.png");
}

} // namespace
