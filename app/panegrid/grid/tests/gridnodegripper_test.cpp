// Grippers and floating panes: the drop zones of a pane, the shape of a drop and the drops the
// dragged pane's aspect ratio refuses, and dragging, dropping, floating and docking a pane by
// simulated mouse input on its gripper bar.
#include "app/panegrid/grid/gridnodegripper.h"

#include "app/panegrid/grid/floatinggridwindow.h"
#include "app/panegrid/grid/tests/gridtesthelpers.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <vector>

namespace {

// The bag and both nodes are rebuilt for each test, so positions, sizes and aspect ranges set by
// one case cannot leak into the next.
class GridDropTest : public GridWindowTest {
protected:
    void SetUp() override {
        GridWindowTest::SetUp();
        bag = MakeBag(Size(800, 600), 5);
        target = std::make_unique<GridDragNode>(bag.get(), SString("T"));
        dragged = std::make_unique<GridDragNode>(bag.get(), SString("D"));
    }
    void TearDown() override {
        // The nodes were built on the raw bag pointer, so they go before the bag, and the bag goes
        // before the base class takes down its windows. Leaving this to the member destructors
        // would run it after the base TearDown.
        target.reset();
        dragged.reset();
        bag.reset();
        GridWindowTest::TearDown();
    }
    std::unique_ptr<GridBag> bag;
    std::unique_ptr<GridDragNode> target;
    std::unique_ptr<GridDragNode> dragged;
};

TEST_F(GridDropTest, TheOuterEighthsAreDropZonesAndTheMiddleIsNot) {
    target->StorePos(Point(40, 30));
    target->StoreSize(Size(400, 300));
    struct Case {
        Point at;
        int side;
    };
    // Points are relative to the 400 x 300 target, whose eighths are 50 pixels wide and 37.5 high.
    // (10, 10) lies in both the left and the upper zone, and left wins. 395 is beyond 350 and 290
    // beyond 262.5; the centre is in no zone, which is reported as 0.
    for (const Case c : {Case{{10, 150}, GridSideLeft}, Case{{10, 10}, GridSideLeft},
                         Case{{395, 150}, GridSideRight}, Case{{200, 10}, GridSideUp},
                         Case{{200, 290}, GridSideDown}, Case{{200, 150}, 0}}) {
        // DropZoneAt takes screen pixels, so the case's point is first moved by the target's
        // position in the bag: (10, 150) becomes bag point (50, 180).
        const Point screen = bag->OutputToScreenPixel(Point(40 + c.at.X(), 30 + c.at.Y()));
        EXPECT_EQ(target->DropZoneAt(screen), c.side) << c.at.X() << "," << c.at.Y();
    }
}

struct DropCase {
    const char* name;
    Size target;
    Size dragged;
    // Upper limit of width divided by height for the dragged pane; 100.0 is large enough that the
    // accepted cases never reach it.
    double maxAspect;
    int side;
    bool valid;
    // Left empty in a refused case, because the test returns before comparing rectangles.
    CRectangle expected; // bag coordinates, inclusive
};

class GridDropRectTest : public GridDropTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(GridDropRectTest, TheDropTakesAtMostHalfTheTargetWithinTheAspectRange) {
    const DropCase& c = GetParam();
    target->StorePos(Point(10, 20));
    target->StoreSize(c.target);
    dragged->StoreSize(c.dragged);
    // With a lower limit of 0.0, only the maximum can refuse a drop here.
    dragged->SetAspectRange(0.0, c.maxAspect);
    GridDropTarget drop;
    drop.draggedNode = dragged.get();
    drop.target = target.get();
    drop.side = c.side;
    // The call gives its verdict as the return value and the rectangle in drop.feedback. A wrong
    // verdict ends the test here, so the rectangle is compared only after an accepted drop.
    ASSERT_EQ(bag->ComputeDropRect(drop), c.valid);
    if (!c.valid)
        return;
    // The feedback rectangle is in screen pixels. Subtracting the bag's origin makes the
    // comparison independent of where the host window stands.
    const Point origin = bag->OutputToScreenPixel(Point(0, 0));
    EXPECT_EQ(drop.feedback.Left() - origin.X(), c.expected.Left());
    EXPECT_EQ(drop.feedback.Top() - origin.Y(), c.expected.Top());
    EXPECT_EQ(drop.feedback.GetWidth(), c.expected.GetWidth());
    EXPECT_EQ(drop.feedback.GetHeight(), c.expected.GetHeight());
}

// Across the split the drop takes the dragged pane's size, capped at half the target; along the
// edge it takes the target's full length. A width of 250 is cut to 400 / 2 = 200, a height of 100
// stays because it is under 400 / 2, and in the refused case 500 is cut to 400 before the ratio is
// taken.
INSTANTIATE_TEST_SUITE_P(Cases, GridDropRectTest,
                         ::testing::Values(
                             // 200 x 300 at the right edge, x + 200.
                             DropCase{"RightOfAWidePane",
                                      {400, 300},
                                      {250, 200},
                                      100.0,
                                      GridSideRight,
                                      true,
                                      CRectangle(Point(10 + 200, 20), Size(200, 300))},
                             // 300 x 100 at y + 400 - 100.
                             DropCase{"BelowATallPane",
                                      {300, 400},
                                      {250, 100},
                                      100.0,
                                      GridSideDown,
                                      true,
                                      CRectangle(Point(10, 20 + 300), Size(300, 100))},
                             DropCase{"AboveATallPane",
                                      {300, 400},
                                      {250, 100},
                                      100.0,
                                      GridSideUp,
                                      true,
                                      CRectangle(Point(10, 20), Size(300, 100))},
                             // 400 / 200 = 2 is not below the dragged pane's maximum ratio 1.0.
                             DropCase{"RefusedByTheAspectRatio",
                                      {800, 200},
                                      {500, 200},
                                      1.0,
                                      GridSideLeft,
                                      false,
                                      CRectangle()}),
                         [](const auto& info) { return std::string(info.param.name); });

// A grid with three panes in a column right of the main pane.
class GridDragTest : public GridWindowTest {
protected:
    void SetUp() override {
        GridWindowTest::SetUp();
        grid = std::make_unique<TestGrid>(host.get(),
                                          std::vector<TestGrid::Slot>{{0, "Nota", "Notation"},
                                                                      {1, "Eng0", "Engine"},
                                                                      {2, "Clock", "Clock"}},
                                          folder.Entry("Default.lay"));
        grid->SetPosSizePixel(Point(0, 0), Size(800, 600));
        grid->InitPanes();
        grid->BuildDefaultLayout();
        // ApplyLayout shows the panes marked here, so the flags have to be set before it runs.
        grid->visible[0] = grid->visible[1] = grid->visible[2] = true;
        grid->ApplyLayout();
        Pump();
    }
    void TearDown() override {
        // The grid is a child of the host window, so it must be gone before the base class cleans
        // up.
        grid.reset();
        GridWindowTest::TearDown();
    }
    // Null while the pane is hidden or floating, since it then has no node in the bag. The node is
    // looked up on every call, so the answer follows the pane through layout changes.
    GridNode* NodeOf(int slot) { return grid->GetBag()->FindNodeOf(grid->panes[slot]); }
    // Requires a docked pane: the node is dereferenced without a check.
    GridNodeGripper& GripperOf(int slot) {
        return *static_cast<GridDragNode*>(NodeOf(slot))->GetGripper();
    }
    static plat::LPARAM At(const Point& point) {
        // Mouse messages carry x in the low word and y in the high word. The mask keeps the low 16
        // bits of a negative coordinate, so -3 travels as 0xFFFD; a point above the gripper, as in
        // the drop on the notation, needs this.
        return plat::MAKELPARAM(unsigned(point.X()) & 0xFFFF, unsigned(point.Y()) & 0xFFFF);
    }
    // Presses the gripper of the slot at (5, 5), moves to the point (gripper coordinates) and
    // releases there.
    void Drag(int slot, const Point& to) {
        // The handle is taken once, because the pane may have left its node by the time the drag
        // ends. SendMessage returns after the handler has run, so a drop is complete when Drag
        // returns, whereas floating still needs the message loop.
        const plat::HWND gripper = GripperOf(slot).GetHWND();
        plat::SendMessage(gripper, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, At(Point(5, 5)));
        plat::SendMessage(gripper, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, At(to));
        plat::SendMessage(gripper, plat::WM_LBUTTONUP, 0, At(to));
    }
    // The gripper point of the slot over the bag point.
    Point GripperPoint(int slot, const Point& bagPoint) {
        // The conversion goes through screen pixels because the bag and the gripper are different
        // windows with their own origins.
        return GripperOf(slot).ScreenToOutputPixel(grid->GetBag()->OutputToScreenPixel(bagPoint));
    }

    FixedWorkArea workArea;
    settingstest::ScratchFolder folder;
    std::unique_ptr<TestGrid> grid;
};

TEST_F(GridDragTest, DroppingOnTheRightEighthPutsThePaneBesideTheTarget) {
    const GridNode& notation = *NodeOf(0);
    // Three pixels inside the right edge is within the outer eighth of a pane wider than 24
    // pixels, and half the height keeps the point clear of the upper and lower zones.
    const Point onRightEdge(notation.GetX() + notation.GetWidth() - 3,
                            notation.GetY() + notation.GetHeight() / 2);
    int layoutChanges = 0;
    struct Counter : LinkHdl {
        int* count;
        long OnChange(void*) {
            ++*count;
            return 0;
        }
    } counter;
    counter.count = &layoutChanges;
    // The cast turns a member function of Counter into one of its base LinkHdl, which is valid
    // because the object passed with it really is a Counter.
    grid->GetBag()->layoutChangedLink =
        Link(&counter, static_cast<Link::Function>(&Counter::OnChange));
    Drag(1, GripperPoint(1, onRightEdge));
    // The whole drag reports a single change, and does so without the message loop being pumped.
    EXPECT_EQ(layoutChanges, 1);
    EXPECT_EQ(grid->GetBag()->GetDraggingGripper(), nullptr);
    // The nodes are asked for again after the drop, so these checks do not depend on the earlier
    // node having survived it.
    const GridComposite* pair = NodeOf(1)->GetParentComposite();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetOrientation(), GridOrientHorizontal);
    EXPECT_EQ(pair->IndexOf(NodeOf(0)), 0);
    EXPECT_EQ(pair->IndexOf(NodeOf(1)), 1) << "the dragged pane second";
    EXPECT_EQ(NodeOf(1)->GetY(), NodeOf(0)->GetY());
    EXPECT_GT(NodeOf(1)->GetX(), NodeOf(0)->GetX());
    EXPECT_TRUE(grid->IsPaneVisible(1));
}

// Both directions must exceed 3 pixels before a release off every drop place floats the pane.
TEST_F(GridDragTest, ASmallMovementDoesNotFloatThePane) {
    // The movement is (3, 10): y passes the threshold, but x only equals it, so the pane stays
    // docked.
    Drag(1, Point(5 + 3, 5 + 10));
    // Floating happens through the message loop; without this the next check would pass even if a
    // float were pending.
    Pump();
    EXPECT_TRUE(grid->GetBag()->GetFloatingWindows().empty());
    EXPECT_NE(NodeOf(1), nullptr);
}

TEST_F(GridDragTest, AFloatedPaneComesBackInPlaceWhenItsWindowCloses) {
    const Point before = NodeOf(1)->GetPos();
    // This is the pane's own size without the gripper bar, and the floating window's client area
    // has to match it.
    const Size size = grid->panes[1]->GetOutputSizePixel();
    Drag(1, Point(5 + 50, 5 + 60));
    ASSERT_TRUE(PumpUntil([&] { return !grid->GetBag()->GetFloatingWindows().empty(); }));
    FloatingGridWindow& floating = *grid->GetBag()->GetFloatingWindows().front();
    EXPECT_EQ(NodeOf(1), nullptr);
    EXPECT_EQ(grid->panes[1]->GetParent(), &floating);
    EXPECT_EQ(floating.GetOutputSizePixel(), size);
    // The recipe carries the pane's key, not its title "Engine".
    EXPECT_EQ(floating.GetRecipe().name, "Eng0");
    // The clock moves up to close the gap, directly below the notation with the 8-pixel splitter
    // between them.
    EXPECT_EQ(NodeOf(2)->GetY(), NodeOf(0)->GetY() + NodeOf(0)->GetHeight() + 8);

    EXPECT_FALSE(floating.Close()) << "the window stays; the pane goes back";
    // Docking also runs through the loop. The reference to the floating window is not used past
    // this wait, as the bag no longer lists it.
    ASSERT_TRUE(PumpUntil([&] { return grid->GetBag()->GetFloatingWindows().empty(); }));
    ASSERT_NE(NodeOf(1), nullptr);
    EXPECT_EQ(NodeOf(1)->GetX(), before.X());
    // The column's height is shared out again on docking, and rounding can shift the pane by a
    // pixel.
    EXPECT_NEAR(NodeOf(1)->GetY(), before.Y(), 1);
    EXPECT_EQ(grid->panes[1]->GetParent(), NodeOf(1));
}

TEST_F(GridDragTest, HidingAFloatingPaneDeletesItsWindow) {
    // Called directly, floating takes effect at once, so no pumping is needed before the check.
    grid->GetBag()->FloatPane(grid->panes[2]);
    ASSERT_EQ(grid->GetBag()->GetFloatingWindows().size(), 1u);
    grid->HidePane(2, true, true);
    EXPECT_TRUE(grid->GetBag()->GetFloatingWindows().empty());
    EXPECT_FALSE(grid->IsPaneVisible(2));
    // The pane outlives its floating window: it is handed back to the bag and can be shown again.
    EXPECT_EQ(grid->panes[2]->GetParent(), grid->GetBag());
}

TEST_F(GridDragTest, TheButtonsCloseClosablePanesAndShowThePaneMenu) {
    EXPECT_EQ(GripperOf(0).GetButtonSize(), Size(23, 14));
    grid->PaneOf(0)->SetClosable(false);
    GripperOf(0).OnCloseButton(nullptr);
    EXPECT_FALSE(grid->HasDeferredRequests());
    GripperOf(1).OnCloseButton(nullptr);
    // The click only queues the request. Hiding the pane inside the handler would take away the
    // node whose gripper holds the button.
    EXPECT_TRUE(grid->HasDeferredRequests());
    ASSERT_TRUE(PumpUntil([&] { return !grid->HasDeferredRequests(); }));
    EXPECT_FALSE(grid->IsPaneVisible(1));

    struct MenuRecorder : LinkHdl {
        std::vector<Point> points;
        long OnMenu(void* point) {
            // The point is copied because the argument is just a pointer, which need not stay
            // valid after the call.
            points.push_back(*static_cast<Point*>(point));
            return 0;
        }
    } recorder;
    grid->GetBag()->paneMenuLink =
        Link(&recorder, static_cast<Link::Function>(&MenuRecorder::OnMenu));
    // Slot 2 is used because slot 1 was just closed and has no gripper to ask for.
    GripperOf(2).OnMenuButton(nullptr);
    ASSERT_EQ(recorder.points.size(), 1u);
    EXPECT_EQ(recorder.points[0], GripperOf(2).GetMenuButton()->OutputToScreenPixel(Point(0, 0)));
}

} // namespace
