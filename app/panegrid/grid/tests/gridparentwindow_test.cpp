// The pane grid window end to end with real windows: the default arrangement, showing, hiding
// and toggling panes, the bag's limit, deferred toggles and closes, and the layout group that
// the grid writes into and reads from a layout file, byte for byte.
#include "app/panegrid/grid/gridparentwindow.h"

#include "app/core/events/appevent.h"
#include "app/panegrid/grid/floatinggridwindow.h"
#include "app/panegrid/grid/gridaccess.h"
#include "app/panegrid/grid/tests/gridtesthelpers.h"
#include "app/settings/framelayout.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "platform/controls/menu.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace {

// The event kind of a design change.
constexpr std::int32_t DesignChangeKindForTest = 17;

using settingstest::Bytes;
using settingstest::ByteWriter;
using settingstest::ReadWhole;
using settingstest::ScratchFolder;
using settingstest::StoreFile;

class GridParentWindowTest : public GridWindowTest {
protected:
    void TearDown() override {
        grid.reset();
        GridWindowTest::TearDown();
    }
    DirEntry Default() const { return folder.Entry("Default.lay"); }
    // A grid of 800 x 600 on the host with panes of the keys in slots 0, 1, 2, ...
    void MakeGrid(std::vector<TestGrid::Slot> slots) {
        grid = std::make_unique<TestGrid>(host.get(), std::move(slots), Default());
        grid->SetPosSizePixel(Point(0, 0), Size(800, 600));
        grid->InitPanes();
    }
    // The default arrangement with every pane shown, applied.
    void ApplyDefault() {
        grid->BuildDefaultLayout();
        for (int i = 0; i < GridParentWindow::kPaneSlots; ++i)
            grid->visible[i] = grid->panes[i] != nullptr;
        grid->ApplyLayout();
        Pump();
    }
    GridNode* NodeOf(int slot) { return grid->GetBag()->FindNodeOf(grid->panes[slot]); }

    FixedWorkArea workArea;
    ScratchFolder folder;
    std::unique_ptr<TestGrid> grid;
};

const std::vector<TestGrid::Slot> ThreePanes = {
    {0, "Nota", "Notation"}, {1, "Eng0", "Engine"}, {2, "Clock", "Clock"}};

TEST_F(GridParentWindowTest, OnePaneTakesHalfTheWorkAreaAndMoreTakeSevenTenths) {
    MakeGrid({{0, "Nota", "Notation"}});
    grid->BuildDefaultLayout();
    EXPECT_EQ(grid->freeSpaceSize, Size(500, 800));
    EXPECT_EQ(grid->recipes[0].size, Size(500, 800));
    EXPECT_EQ(grid->recipes[0].neighbourCount, 1);
    EXPECT_EQ(grid->recipes[0].neighbourNames[0], "GFS");
    EXPECT_EQ(grid->recipes[0].neighbourSides[0], "L");
    EXPECT_EQ(grid->recipes[0].minSize, Size(60, 60));
    EXPECT_DOUBLE_EQ(grid->recipes[0].minAspect, 0.1);
    EXPECT_DOUBLE_EQ(grid->recipes[0].maxAspect, 4.0);
    EXPECT_EQ(grid->GetBag()->GetFreeSpace()->GetMinWidth(), 70);

    MakeGrid({{0, "Nota", "Notation"}, {2, "Clock", "Clock"}});
    grid->BuildDefaultLayout();
    EXPECT_EQ(grid->freeSpaceSize, Size(300, 800));
    EXPECT_EQ(grid->recipes[2].size, Size(700, 800));
    // Slot 2 lists slot 1's recipe (empty), not slot 0's.
    ASSERT_EQ(grid->recipes[2].neighbourCount, 2);
    EXPECT_EQ(grid->recipes[2].neighbourNames[1], "");
    EXPECT_EQ(grid->recipes[2].neighbourSides[1], "U");
}

// The main pane on the left, the panes in one column on its right, each below the previous.
TEST_F(GridParentWindowTest, TheDefaultArrangementShowsAColumnRightOfTheMainPane) {
    MakeGrid(ThreePanes);
    ApplyDefault();
    EXPECT_TRUE(grid->IsVisible());
    const GridNode& freeSpace = *grid->GetBag()->GetFreeSpace();
    EXPECT_EQ(freeSpace.GetPos(), Point(0, 0));
    EXPECT_EQ(freeSpace.GetHeight(), 600);
    EXPECT_NEAR(freeSpace.GetWidth(), 0.3 * (800 - 8), 3);
    int y = 0;
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_TRUE(grid->IsPaneVisible(slot));
        const GridNode& node = *NodeOf(slot);
        EXPECT_EQ(node.GetX(), freeSpace.GetWidth() + 8) << slot;
        EXPECT_EQ(node.GetY(), y) << slot;
        y += node.GetHeight() + 8;
        EXPECT_EQ(grid->PaneOf(slot)->GetParent(), &node);
        EXPECT_EQ(grid->PaneOf(slot)->GetPosPixel(), Point(0, 14)) << "below the gripper";
        EXPECT_TRUE(grid->flags[slot] & GridParentWindow::kPaneShown);
    }
    EXPECT_NEAR(y - 8, 600, 1) << "the rounding may leave a pixel over";
    EXPECT_EQ(grid->main->GetParent(), &freeSpace);
    EXPECT_EQ(grid->main->ready, 1);
}

TEST_F(GridParentWindowTest, ToggleHidesAndShowsThePaneBackInItsPlace) {
    MakeGrid(ThreePanes);
    ApplyDefault();
    const Point engineAt = NodeOf(1)->GetPos();
    EXPECT_TRUE(grid->TogglePane(1));
    EXPECT_FALSE(grid->IsPaneVisible(1));
    EXPECT_FALSE(grid->visible[1]);
    EXPECT_EQ(NodeOf(1), nullptr);
    EXPECT_TRUE(grid->flags[1] & GridParentWindow::kPaneShown) << "shown once stays";
    EXPECT_EQ(grid->recipes[1].neighbourCount, 3);
    EXPECT_EQ(NodeOf(2)->GetY(), NodeOf(0)->GetY() + NodeOf(0)->GetHeight() + 8);
    EXPECT_TRUE(grid->TogglePane(1));
    ASSERT_NE(NodeOf(1), nullptr);
    EXPECT_EQ(NodeOf(1)->GetX(), engineAt.X());
    EXPECT_NEAR(NodeOf(1)->GetY(), engineAt.Y(), 1);
    EXPECT_FALSE(grid->TogglePane(7)) << "an empty slot";
    grid->HidePaneWindow(grid->panes[2]);
    EXPECT_FALSE(grid->IsPaneVisible(2));
}

// A pane taken out of the layout by hand comes back where its recorded recipe says.
TEST_F(GridParentWindowTest, ARecordedPlacementPutsARemovedWindowBackInItsPlace) {
    MakeGrid(ThreePanes);
    ApplyDefault();
    Window* engine = grid->panes[1];
    const Point engineAt = NodeOf(1)->GetPos();
    GridLayoutRecipe recipe = grid->recipes[1];
    grid->RecordPlacement(engine, recipe);
    EXPECT_EQ(recipe.neighbourCount, 3);
    grid->RemoveFromLayout(engine);
    EXPECT_EQ(NodeOf(1), nullptr);
    EXPECT_EQ(NodeOf(2)->GetY(), NodeOf(0)->GetY() + NodeOf(0)->GetHeight() + 8)
        << "the bag closed the gap";
    grid->RemoveFromLayout(engine);
    GridLayoutRecipe untouched = recipe;
    grid->RecordPlacement(engine, untouched);
    EXPECT_EQ(untouched.size, recipe.size) << "a window outside the layout records nothing";

    ASSERT_TRUE(grid->InsertByRecipe(engine, recipe));
    grid->GetBag()->Resize();
    ASSERT_NE(NodeOf(1), nullptr);
    EXPECT_EQ(NodeOf(1)->GetX(), engineAt.X());
    EXPECT_NEAR(NodeOf(1)->GetY(), engineAt.Y(), 1);
    EXPECT_TRUE(grid->InsertByRecipe(engine, recipe)) << "already in the layout";
    EXPECT_FALSE(grid->InsertByRecipe(nullptr, recipe));
}

// A pane whose recipe was worked out before its window had a size (thousandths of nothing)
// goes below the notation at a quarter of the grid: the notation keeps most of its height
// instead of shrinking to a line.
TEST_F(GridParentWindowTest, APaneSizedBeforeTheWindowHadASizeLeavesTheNotationItsRoom) {
    MakeGrid({{0, "Nota", "Notation"}, {1, "Eng0", "Engine"}});
    grid->BuildDefaultLayout();
    grid->visible[0] = true;
    grid->ApplyLayout();
    Pump();
    const int notation = NodeOf(0)->GetHeight();
    ASSERT_GT(notation, 500);
    GridLayoutRecipe& engine = grid->recipes[1];
    engine.Init(GridOrientVertical, SString("Eng0"));
    engine.size = Size(320000, 0);
    engine.Place(SString("GFS"), SString("L"));
    engine.Place(SString("Nota"), SString("U"));
    ASSERT_TRUE(grid->ShowPane(1, true));
    Pump();
    ASSERT_NE(NodeOf(1), nullptr);
    EXPECT_EQ(NodeOf(1)->GetY(), NodeOf(0)->GetY() + NodeOf(0)->GetHeight() + 8) << "below";
    EXPECT_NEAR(NodeOf(1)->GetHeight(), 600 / 4, 10);
    EXPECT_GT(NodeOf(0)->GetHeight(), notation * 2 / 3);
}

// The play window's arrangement: the board in 625 thousandths at the left, the notation (at
// least 200 x 100) over the clock at the right. The window system may report a size of a
// moment that holds neither (the toolkit's first 160 pixels, arriving late on a loaded
// machine): at the size that follows, board and panes take their shares again, as a window
// that never had the small size does, instead of the board's 70-pixel minimum.
TEST_F(GridParentWindowTest, ASizeTooSmallForAMomentLeavesTheBoardItsShare) {
    MakeGrid({{0, "Nota", "Notation"}, {2, "Clock", "Clock"}});
    grid->BuildDefaultLayout();
    grid->visible[0] = grid->visible[2] = true;
    grid->freeSpaceSize = Size(625, 1000);
    grid->recipes[0].size = Size(375, 600);
    grid->recipes[0].minSize = Size(200, 100);
    grid->recipes[2].size = Size(375, 400);
    grid->recipes[2].Place(SString("Nota"), SString("U"));
    grid->SetPosSizePixel(Point(0, 0), Size(1528, 878));
    grid->ApplyLayout();
    Pump();
    GridNode& board = *grid->GetBag()->GetFreeSpace();
    // 1520 pixels beside the splitter shared 955 : 573, 870 below it 527 : 351.
    ASSERT_EQ(board.GetWidth(), 950);
    ASSERT_EQ(NodeOf(0)->GetWidth(), 570);
    ASSERT_EQ(NodeOf(0)->GetHeight(), 522);
    ASSERT_EQ(NodeOf(2)->GetHeight(), 348);
    grid->SetPosSizePixel(Point(0, 0), Size(160, 109));
    Pump();
    grid->SetPosSizePixel(Point(0, 0), Size(1600, 930));
    Pump();
    // 1592 pixels shared 955 : 573, 922 shared 527 : 351.
    EXPECT_EQ(board.GetWidth(), 995);
    EXPECT_EQ(board.GetHeight(), 930);
    EXPECT_EQ(NodeOf(0)->GetX(), 995 + 8);
    EXPECT_EQ(NodeOf(0)->GetWidth(), 597);
    EXPECT_EQ(NodeOf(0)->GetHeight(), 553);
    EXPECT_EQ(NodeOf(2)->GetY(), 553 + 8);
    EXPECT_EQ(NodeOf(2)->GetHeight(), 369);
    EXPECT_EQ(grid->main->GetOutputSizePixel(), Size(995, 930)) << "the board pane";
}

// Two menu toggles in one pass of the loop both take effect, in order, 10 ms later; so does a
// pane's own close request.
TEST_F(GridParentWindowTest, TogglesAndClosesWithinTheDelayAreAllCarriedOut) {
    MakeGrid(ThreePanes);
    ApplyDefault();
    EXPECT_FALSE(grid->ProcessMenuCommand(GridParentWindow::kPaneMenuFirstId + 0));
    EXPECT_FALSE(grid->ProcessMenuCommand(GridParentWindow::kPaneMenuFirstId + 2));
    EXPECT_TRUE(grid->IsPaneVisible(0)) << "not inside the menu handler";
    ASSERT_TRUE(PumpUntil([&] { return !grid->HasDeferredRequests(); }));
    EXPECT_FALSE(grid->IsPaneVisible(0));
    EXPECT_FALSE(grid->IsPaneVisible(2));
    EXPECT_TRUE(grid->IsPaneVisible(1));

    EXPECT_TRUE(grid->PaneOf(1)->Close());
    ASSERT_TRUE(PumpUntil([&] { return !grid->HasDeferredRequests(); }));
    EXPECT_FALSE(grid->IsPaneVisible(1));
    EXPECT_EQ(grid->GetBag()->GetNodeCount(), 1);
}

// The bag holds 40 nodes with the free space: a 40th shown pane is refused and stays hidden.
TEST_F(GridParentWindowTest, AFortiethShownPaneIsRefused) {
    std::vector<TestGrid::Slot> slots;
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> names;
        for (int i = 0; i < 41; ++i)
            names.push_back("P" + std::to_string(i));
        return names;
    }();
    for (int i = 0; i < 41; ++i)
        slots.push_back({i, keys[i].c_str(), keys[i].c_str()});
    MakeGrid(slots);
    ApplyDefault();
    for (int i = 0; i < GridParentWindow::kMaxShownPanes; ++i)
        EXPECT_TRUE(grid->IsPaneVisible(i)) << i;
    for (int i = GridParentWindow::kMaxShownPanes; i < 41; ++i) {
        EXPECT_FALSE(grid->IsPaneVisible(i)) << i;
        EXPECT_FALSE(grid->visible[i]) << i;
        EXPECT_FALSE(grid->ShowPane(i, true)) << i;
        EXPECT_FALSE(grid->TogglePane(i)) << i;
    }
    EXPECT_EQ(grid->GetBag()->GetNodeCount(), GridMaxChildren);
    grid->HidePane(0, true, true);
    EXPECT_TRUE(grid->ShowPane(40, true));
    EXPECT_TRUE(grid->IsPaneVisible(40));
}

TEST_F(GridParentWindowTest, ThePaneMenuListsClosablePanesCheckedWhenShown) {
    MakeGrid({{0, "Nota", ""}, {1, "Eng0", "Engine"}, {2, "Clock", "Clock"}});
    ApplyDefault();
    grid->PaneOf(2)->SetClosable(false);
    grid->HidePane(1, true, true);
    const std::unique_ptr<RZPopupMenu> menu = grid->CreatePaneMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 2);
    EXPECT_EQ(menu->GetMenuString(0, plat::MF_BYPOSITION), "Window1");
    EXPECT_EQ(menu->GetMenuItemID(0), 50000);
    EXPECT_TRUE(menu->GetMenuState(0, plat::MF_BYPOSITION) & plat::MF_CHECKED);
    EXPECT_EQ(menu->GetMenuString(1, plat::MF_BYPOSITION), "Engine");
    EXPECT_FALSE(menu->GetMenuState(1, plat::MF_BYPOSITION) & plat::MF_CHECKED);
}

TEST_F(GridParentWindowTest, ADesignChangeTakesTheNewSplitterWidth) {
    MakeGrid(ThreePanes);
    ApplyDefault();
    app.Layout().splitter = 12;
    AppEvent other(DesignChangeKindForTest, 0x1);
    grid->OnAppEvent(other);
    EXPECT_EQ(grid->GetBag()->GetSplitterWidth(), 8) << "other changes leave it";
    AppEvent design(DesignChangeKindForTest, 0x4);
    grid->OnAppEvent(design);
    EXPECT_EQ(grid->GetBag()->GetSplitterWidth(), 12);
    EXPECT_EQ(NodeOf(0)->GetX(), grid->GetBag()->GetFreeSpace()->GetWidth() + 12);
}

TEST_F(GridParentWindowTest, TheFocusGoesBackToThePaneThatHadIt) {
    MakeGrid(ThreePanes);
    ApplyDefault();
    grid->PaneOf(2)->ownsFocus = true;
    grid->RememberFocus();
    EXPECT_EQ(grid->focusedPane, 0) << "recorded only by grids that restore the focus";
    grid->restoresFocus = true;
    grid->RememberFocus();
    EXPECT_EQ(grid->focusedPane, 3);
    grid->OnActivated();
    EXPECT_EQ(grid->activationCount, 1);
    EXPECT_EQ(grid->PaneOf(2)->focused, 1);
    grid->main->ownsFocus = true;
    EXPECT_EQ(grid->FocusedPaneIndex(), 0);
}

TEST_F(GridParentWindowTest, HideAllPanesDocksCapturesAndHidesEveryPane) {
    MakeGrid(ThreePanes);
    ApplyDefault();
    grid->GetBag()->FloatPane(grid->panes[1]);
    grid->HideAllPanes();
    EXPECT_TRUE(grid->GetBag()->GetFloatingWindows().empty());
    EXPECT_EQ(grid->GetBag()->GetNodeCount(), 1);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(grid->IsPaneVisible(slot));
        EXPECT_GT(grid->recipes[slot].neighbourCount, 0) << "captured before hiding";
    }
    EXPECT_TRUE(grid->GetBag()->IsFrozen()) << "left for the caller's rebuild";
    for (int slot = 0; slot < 3; ++slot)
        grid->visible[slot] = true;
    grid->RebuildLayout();
    grid->RefreshLayout();
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(grid->IsPaneVisible(slot));
}

TEST_F(GridParentWindowTest, PanesAndThenTheMainPaneDecideOnClosing) {
    MakeGrid(ThreePanes);
    struct Refusing : GridTestPane {
        using GridTestPane::GridTestPane;
        bool CanClose() override { return false; }
    };
    EXPECT_TRUE(grid->CanClosePanes());
    Refusing refusing(grid->GetBag(), SString());
    grid->SetPane(&refusing, 5);
    EXPECT_FALSE(grid->CanClosePanes());
    grid->SetPane(nullptr, 5);
    GridAccess access(grid.get());
    EXPECT_EQ(access.GetPaneSlot(0), grid->panes[0]);
    access.GetVisibleFlag(1) = true;
    EXPECT_TRUE(grid->visible[1]);
    EXPECT_EQ(&access.GetRecipe(2), &grid->recipes[2]);
    EXPECT_EQ(access.GetBag(), grid->GetBag());
    EXPECT_EQ(access.GetFrame(), nullptr);
    EXPECT_EQ(access.GetWorkAreaClientSize(), Size(1000, 800));
}

// ---- The layout group ----

// Slot 0 shown with its recipe, slot 2 shown once and hidden now, slot 5 marked visible
// without a pane, slot 7 carrying a flag the grid does not use.
void PrepareGameLayout(TestGrid& grid) {
    grid.freeSpaceSize = Size(300, 700);
    grid.visible[0] = true;
    grid.flags[0] = GridParentWindow::kPaneShown;
    grid.recipes[0].Begin(GridOrientVertical, Size(350, 500));
    grid.recipes[0].Place(SString("GFS"), SString("L"));
    grid.recipes[0].Place(SString("Clock"), SString("U"));
    grid.flags[2] = GridParentWindow::kPaneShown;
    grid.recipes[2].Begin(GridOrientHorizontal, Size(350, 200));
    grid.visible[5] = true;
    grid.flags[7] = 0x40;
}

TEST_F(GridParentWindowTest, TheGridGroupIsByteExact) {
    MakeGrid({{0, "Nota", "Notation"}, {2, "Clock", "Clock"}});
    PrepareGameLayout(*grid);
    {
        RZConfig config(Default());
        grid->WriteLayout(config);
    }
    EXPECT_EQ(grid->PaneOf(0)->written, 1);
    EXPECT_EQ(grid->PaneOf(2)->written, 1);
    // The items in key order, each key's bytes as the store writes them.
    std::map<std::string, Bytes> items;
    auto add = [&items](const std::string& key, ByteWriter value) {
        items[key] = value.Str(key).bytes;
    };
    add("FWSize", ByteWriter().U8(16).I32(300).I32(700));
    for (int slot = 0; slot < GridParentWindow::kPaneSlots; ++slot) {
        const int value = slot == 0 || slot == 2 ? 1 : slot == 7 ? 0x40 : 0;
        add("Visible" + std::to_string(slot), ByteWriter().U8(1).U8(slot == 0 ? 1 : 0));
        add("Flags" + std::to_string(slot), ByteWriter().U8(8).I32(value));
    }
    add("nm0", ByteWriter().U8(25).Str("Nota"));
    add("Orient0", ByteWriter().U8(8).I32(1));
    add("nCnt0", ByteWriter().U8(8).I32(2));
    add("Nb0_0", ByteWriter().U8(25).Str("GFS"));
    add("dir0_0", ByteWriter().U8(25).Str("L"));
    add("Nb0_1", ByteWriter().U8(25).Str("Clock"));
    add("dir0_1", ByteWriter().U8(25).Str("U"));
    add("siz0", ByteWriter().U8(16).I32(350).I32(500));
    add("nm2", ByteWriter().U8(25).Str("Clock"));
    add("Orient2", ByteWriter().U8(8).I32(2));
    add("nCnt2", ByteWriter().U8(8).I32(0));
    add("siz2", ByteWriter().U8(16).I32(350).I32(200));
    // Slot 5 is marked visible: its (empty) recipe is written although it has no pane.
    add("nm5", ByteWriter().U8(25).Str(""));
    add("Orient5", ByteWriter().U8(8).I32(2));
    add("nCnt5", ByteWriter().U8(8).I32(0));
    add("siz5", ByteWriter().U8(16).I32(100).I32(100));
    ByteWriter area;
    area.Group("GameConfig");
    for (const auto& [key, bytes] : items)
        area.Append(bytes);
    EXPECT_EQ(ReadWhole(folder / "Default.rzlay"), StoreFile(area.bytes));
}

TEST_F(GridParentWindowTest, ReadingTakesTheStoredValuesAndKeepsTheFramesGroup) {
    ASSERT_TRUE(FrameLayout(CRectangle(10, 20, 810, 620)).Save(Default(), "Game"));
    MakeGrid({{0, "Nota", "Notation"}, {2, "Clock", "Clock"}});
    PrepareGameLayout(*grid);
    {
        RZConfig config(Default());
        grid->WriteLayout(config);
    }
    // Slot 2 now holds another pane: its flags are taken, its recipe is not.
    MakeGrid({{0, "Nota", "Notation"}, {2, "Chat", "Chat"}});
    grid->flags[9] = 3; // stored as 0: overwritten
    grid->PaneOf(0)->read = grid->PaneOf(2)->read = grid->PaneOf(2)->applied = grid->main->read = 0;
    grid->recipes[2].Place(SString("GFS"), SString("R"));
    {
        RZConfig config(Default());
        grid->ReadLayout(config);
        EXPECT_TRUE(config.OpenGroup("GameFrame")) << "the frame's group stays";
    }
    EXPECT_EQ(grid->freeSpaceSize, Size(300, 700));
    EXPECT_TRUE(grid->visible[0]);
    EXPECT_FALSE(grid->visible[2]);
    EXPECT_FALSE(grid->visible[5]) << "a slot without a pane is stored hidden";
    EXPECT_EQ(grid->flags[2], GridParentWindow::kPaneShown);
    EXPECT_EQ(grid->flags[7], 0x40);
    EXPECT_EQ(grid->flags[9], 0);
    EXPECT_EQ(grid->recipes[0].orientation, GridOrientVertical);
    EXPECT_EQ(grid->recipes[0].size, Size(350, 500));
    ASSERT_EQ(grid->recipes[0].neighbourCount, 2);
    EXPECT_EQ(grid->recipes[0].neighbourNames[1], "Clock");
    EXPECT_EQ(grid->recipes[0].neighbourSides[1], "U");
    EXPECT_EQ(grid->recipes[2].name, "Chat");
    EXPECT_EQ(grid->recipes[2].neighbourCount, 1) << "another pane's recipe is ignored";
    EXPECT_EQ(grid->PaneOf(0)->read, 1);
    EXPECT_EQ(grid->PaneOf(2)->read, 1);
    EXPECT_EQ(grid->PaneOf(2)->applied, 1);
    EXPECT_EQ(grid->main->read, 1);
}

TEST_F(GridParentWindowTest, AStoredOrientationOutsideOneAndTwoReadsAsOne) {
    MakeGrid({{3, "Nota", "Notation"}});
    {
        RZConfig config(Default());
        config.ResetGroup("GameConfig");
        config.WriteBool("Visible3", true);
        config.WriteString("nm3", "Nota");
        config.WriteInt("Orient3", 7);
        config.WriteInt("nCnt3", 41);
    }
    RZConfig config(Default());
    grid->ReadLayout(config);
    EXPECT_EQ(grid->recipes[3].orientation, GridOrientVertical);
    EXPECT_EQ(grid->recipes[3].neighbourCount, GridLayoutRecipe::MaxNeighbours);
}

TEST_F(GridParentWindowTest, MissingKeysKeepTheValuesAndSavingOffWritesNothing) {
    MakeGrid({{0, "Nota", "Notation"}, {2, "Clock", "Clock"}});
    ApplyDefault();
    grid->savingOff = true;
    grid->SaveLayout(Default());
    EXPECT_FALSE(grid->IsVisible()) << "saving hides the grid";
    EXPECT_TRUE(grid->visible[0]) << "and captures";
    EXPECT_FALSE(std::filesystem::exists(folder / "Default.rzlay"));
    {
        RZConfig config(Default());
        config.ResetGroup("GameConfig");
        config.WriteInt("Flags2", 0);
    }
    const Size before = grid->freeSpaceSize;
    RZConfig config(Default());
    grid->ReadLayout(config);
    EXPECT_EQ(grid->freeSpaceSize, before);
    EXPECT_TRUE(grid->visible[0]);
    EXPECT_EQ(grid->flags[0], GridParentWindow::kPaneShown);
    EXPECT_EQ(grid->flags[2], 0);

    GridParentWindow other(SString("Lobby"));
    other.flags[1] = 5;
    other.ReadLayout(config);
    EXPECT_EQ(other.flags[1], 5);
}

// After an upgrade only the older text layout file may hold the grid's group: its section is
// read; with neither file, or a text file without the section, the grid keeps its values.
TEST_F(GridParentWindowTest, TheOlderTextFileAnswersWhileTheBinaryFileHasNoGroup) {
    const struct {
        const char* name;
        const char* text; // the older text file, or null for none
        std::int32_t flags;
    } cases[] = {
        {"Section", "[GameConfig]\nFlags2=0\n", 0},
        {"OtherSection", "[Lobby]\nFlags2=0\n", GridParentWindow::kPaneShown},
        {"NoFile", nullptr, GridParentWindow::kPaneShown},
    };
    MakeGrid({{0, "Nota", "Notation"}, {2, "Clock", "Clock"}});
    ApplyDefault();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder / "Default.lay");
        if (c.text)
            settingstest::WriteWhole(folder / "Default.lay",
                                     settingstest::Bytes(c.text, c.text + std::strlen(c.text)));
        grid->flags[2] = GridParentWindow::kPaneShown;
        RZConfig config(Default());
        grid->ReadLayout(config);
        EXPECT_EQ(grid->flags[2], c.flags);
    }
}

// Saving and reading back with real windows: the arrangement comes back as it was.
TEST_F(GridParentWindowTest, ASavedLayoutComesBackAfterReading) {
    MakeGrid(ThreePanes);
    ApplyDefault();
    grid->TogglePane(0);
    grid->TogglePane(0);
    std::vector<Point> places;
    for (int slot = 0; slot < 3; ++slot)
        places.push_back(NodeOf(slot)->GetPos());
    grid->SaveLayout(Default());

    MakeGrid(ThreePanes);
    grid->ApplyLayout();
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_NE(NodeOf(slot), nullptr) << slot;
        EXPECT_EQ(NodeOf(slot)->GetPos(), places[slot]) << slot;
    }
}

} // namespace
