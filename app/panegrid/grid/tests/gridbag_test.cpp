// The grid bag and the layout recipes: where a recipe puts a pane in the tree, what capturing
// records, the conversions to and from thousandths, and the limits of the bag and the recipe.
#include "app/panegrid/grid/gridbag.h"

#include "app/panegrid/grid/gridlayoutrecipe.h"
#include "app/panegrid/grid/tests/gridtesthelpers.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <algorithm>
#include <vector>

namespace {

class GridBagTest : public GridWindowTest {
protected:
    void SetUp() override {
        GridWindowTest::SetUp();
        bag = MakeBag(Size(800, 600), 5);
    }
    void TearDown() override {
        bag.reset();
        panes.clear();
        GridWindowTest::TearDown();
    }
    // A plain pane window on the bag.
    Window* Pane() {
        panes.push_back(std::make_unique<Window>(bag.get(), 0, WinKindChild));
        return panes.back().get();
    }
    // A recipe of the name, 300 x 300 thousandths, with the neighbours and their sides.
    static GridLayoutRecipe Recipe(const char* name,
                                   std::vector<std::pair<const char*, const char*>> sides = {}) {
        GridLayoutRecipe recipe;
        recipe.Init(GridOrientHorizontal, SString(name));
        recipe.size = Size(300, 300);
        for (const auto& [neighbour, side] : sides)
            recipe.Place(SString(neighbour), SString(side));
        return recipe;
    }
    static std::vector<std::string> Names(const GridComposite& composite) {
        std::vector<std::string> names;
        for (int i = 0; i < composite.GetCount(); ++i)
            names.push_back(composite.GetChild(i)->GetName().GetStr());
        return names;
    }

    std::unique_ptr<GridBag> bag;
    std::vector<std::unique_ptr<Window>> panes;
};

TEST_F(GridBagTest, InitMakesTheRootWithTheFreeSpace) {
    GridComposite* root = bag->GetRoot();
    EXPECT_EQ(root->GetName(), "ALL");
    EXPECT_EQ(Names(*root), (std::vector<std::string>{"GFS"}));
    EXPECT_EQ(bag->GetNodeCount(), 1);
    EXPECT_EQ(bag->GetNode(0), bag->GetFreeSpace());
    EXPECT_EQ(bag->GetGripperHeight(), 14);
    EXPECT_EQ(bag->GetFloatPosition(), Point(100, 100));
    EXPECT_EQ(bag->GetFreeSpace()->GetSize(), Size(800, 600));
}

// No neighbour listed: SideOf is empty, so the root stacks and the pane goes below.
TEST_F(GridBagTest, ARecipeWithoutNeighboursGoesBelowTheFreeSpace) {
    Window* pane = Pane();
    GridNode* node = bag->AddPane(pane, Recipe("Nota"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(bag->GetRoot()->GetOrientation(), GridOrientVertical);
    EXPECT_EQ(Names(*bag->GetRoot()), (std::vector<std::string>{"GFS", "Nota"}));
    EXPECT_EQ(bag->FindNodeOf(pane), node);
    EXPECT_EQ(pane->GetParent(), node);
    EXPECT_EQ(bag->AddPane(pane, Recipe("Nota")), nullptr) << "a pane has one node";
}

TEST_F(GridBagTest, TheFreeSpaceOnTheLeftPutsThePaneOnItsRight) {
    ASSERT_NE(bag->AddPane(Pane(), Recipe("Nota", {{"GFS", "L"}})), nullptr);
    EXPECT_EQ(bag->GetRoot()->GetOrientation(), GridOrientHorizontal);
    EXPECT_EQ(Names(*bag->GetRoot()), (std::vector<std::string>{"GFS", "Nota"}));
    const GridElement* notation = bag->GetRoot()->GetChild(1);
    EXPECT_EQ(notation->GetX(), bag->GetRoot()->GetChild(0)->GetWidth() + 5);
    EXPECT_EQ(notation->GetHeight(), 600);
}

// Neither axis fits "GFS" at "L" and "Nota" at "D": the crossing scan finds "Nota" alone and
// splits it, the new pane above.
TEST_F(GridBagTest, TheCrossingScanSplitsTheNeighbourBelow) {
    Window* notation = Pane();
    Window* engine = Pane();
    ASSERT_NE(bag->AddPane(notation, Recipe("Nota", {{"GFS", "L"}})), nullptr);
    ASSERT_NE(bag->AddPane(engine, Recipe("Eng0", {{"GFS", "L"}, {"Nota", "D"}})), nullptr);
    GridComposite* root = bag->GetRoot();
    ASSERT_EQ(Names(*root), (std::vector<std::string>{"GFS", "split"}));
    const GridComposite* split = root->GetChild(1)->AsComposite();
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->GetOrientation(), GridOrientVertical);
    EXPECT_EQ(Names(*split), (std::vector<std::string>{"Eng0", "Nota"}));
    EXPECT_LT(bag->FindNodeOf(engine)->GetY(), bag->FindNodeOf(notation)->GetY());

    // Capturing the new pane records the free space on its left and "Nota" below it.
    GridLayoutRecipe captured = Recipe("other");
    bag->CapturePaneRecipe(engine, captured);
    EXPECT_EQ(captured.name, "Eng0");
    EXPECT_EQ(captured.orientation, GridOrientVertical);
    ASSERT_EQ(captured.neighbourCount, 2);
    EXPECT_EQ(captured.neighbourNames[0], "GFS");
    EXPECT_EQ(captured.neighbourSides[0], "L");
    EXPECT_EQ(captured.neighbourNames[1], "Nota");
    EXPECT_EQ(captured.neighbourSides[1], "D");
    const GridNode& node = *bag->FindNodeOf(engine);
    EXPECT_EQ(captured.size, Size(static_cast<int>(1000.0 / 800 * node.GetWidth() + 0.5),
                                  static_cast<int>(1000.0 / 600 * node.GetHeight() + 0.5)));

    // The free space and unknown windows are never captured.
    GridLayoutRecipe untouched = Recipe("kept", {{"X", "U"}});
    bag->CapturePaneRecipe(bag->GetFreeSpace()->GetPaneWindow(), untouched);
    Window stranger(bag.get(), 0, WinKindChild);
    bag->CapturePaneRecipe(&stranger, untouched);
    EXPECT_EQ(untouched.name, "kept");
    EXPECT_EQ(untouched.neighbourCount, 1);
}

// Sides that disagree within a composite ("X") steer the placement into that composite.
TEST_F(GridBagTest, DisagreeingSidesSteerIntoTheComposite) {
    ASSERT_NE(bag->AddPane(Pane(), Recipe("Nota", {{"GFS", "L"}})), nullptr);
    ASSERT_NE(bag->AddPane(Pane(), Recipe("Eng0", {{"GFS", "L"}, {"Nota", "D"}})), nullptr);
    // "Eng0" above, "Nota" below the new pane: the split gets it between them.
    ASSERT_NE(bag->AddPane(Pane(), Recipe("Clock", {{"GFS", "L"}, {"Eng0", "U"}, {"Nota", "D"}})),
              nullptr);
    const GridComposite* split = bag->GetRoot()->GetChild(1)->AsComposite();
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(Names(*split), (std::vector<std::string>{"Eng0", "Clock", "Nota"}));
}

// The side a recipe gives a composite: the one side its listed panes share, "X" when they
// disagree, none when it lists none of them.
TEST_F(GridBagTest, ACompositesSideIsTheSideItsListedPanesShare) {
    ASSERT_NE(bag->AddPane(Pane(), Recipe("Nota", {{"GFS", "L"}})), nullptr);
    ASSERT_NE(bag->AddPane(Pane(), Recipe("Eng0", {{"GFS", "L"}, {"Nota", "D"}})), nullptr);
    GridElement* split = bag->GetRoot()->GetChild(1);
    ASSERT_NE(split->AsComposite(), nullptr);
    struct Case {
        std::vector<std::pair<const char*, const char*>> sides;
        const char* expected;
    };
    const Case cases[] = {{{{"Eng0", "U"}, {"Nota", "D"}}, "X"},
                          {{{"Eng0", "U"}, {"Nota", "U"}}, "U"},
                          {{{"Nota", "D"}}, "D"},
                          {{{"Clock", "D"}}, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(std::string(Recipe("New", c.sides).SideOf(split).GetStr()), c.expected)
            << c.expected;
}

// A recipe's extent is its size along its orientation: the height of a vertical one, the
// width of a horizontal one; a stored orientation of 1 or 2 is kept, any other reads as 1.
TEST_F(GridBagTest, TheExtentFollowsTheOrientationAndBothOrientationsAreRead) {
    GridLayoutRecipe recipe = Recipe("Nota");
    recipe.size = Size(300, 500);
    recipe.orientation = GridOrientVertical;
    EXPECT_EQ(recipe.GetExtent(), 500);
    recipe.orientation = GridOrientHorizontal;
    EXPECT_EQ(recipe.GetExtent(), 300);
    recipe.orientation = 0;
    EXPECT_EQ(recipe.GetExtent(), 0);

    settingstest::ScratchFolder folder;
    RZConfig config(folder.Entry("Default.lay"));
    config.ResetGroup("GameConfig");
    const int stored[] = {1, 2, 0, 3};
    for (int slot = 0; slot < 4; ++slot) {
        config.WriteString(SString("nm") + SString(slot), "Nota");
        config.WriteInt(SString("Orient") + SString(slot), stored[slot]);
    }
    ASSERT_TRUE(config.OpenGroup("GameConfig"));
    for (int slot = 0; slot < 4; ++slot) {
        GridLayoutRecipe read = Recipe("Nota");
        read.orientation = 0;
        read.Read(config, slot);
        EXPECT_EQ(read.orientation, stored[slot] == 2 ? GridOrientHorizontal : GridOrientVertical)
            << stored[slot];
    }
}

TEST_F(GridBagTest, FreeSpaceSizeIsTruncatedThousandths) {
    struct Case {
        int bagWidth;
        int expected;
    };
    for (const Case c : {Case{1000, 333}, Case{1001, 332}}) {
        bag->SetPosSizePixel(Point(0, 0), Size(c.bagWidth, 500));
        bag->GetFreeSpace()->StoreSize(Size(333, 250));
        EXPECT_EQ(bag->GetFreeSpaceSize(), Size(c.expected, 500)) << c.bagWidth;
    }
    EXPECT_EQ(bag->ToPixels(Size(1000, 1000)), Size(1001, 500));
    EXPECT_EQ(bag->ToThousandths(Size(1001, 250)), Size(1000, 500));
}

TEST_F(GridBagTest, PlaceReplacesAListedSideAndRefusesAFortyFirstName) {
    GridLayoutRecipe recipe = Recipe("Nota", {{"GFS", "L"}, {"Clock", "U"}});
    EXPECT_TRUE(recipe.Place(SString("GFS"), SString("R")));
    EXPECT_EQ(recipe.neighbourCount, 2);
    EXPECT_EQ(recipe.neighbourSides[0], "R");
    for (int i = 2; i < GridLayoutRecipe::MaxNeighbours; ++i)
        EXPECT_TRUE(recipe.Place(SString("N") + SString(i), SString("D")));
    EXPECT_FALSE(recipe.Place(SString("Extra"), SString("D")));
    EXPECT_EQ(recipe.neighbourCount, GridLayoutRecipe::MaxNeighbours);
    EXPECT_TRUE(recipe.Place(SString("Clock"), SString("D"))) << "a listed name still changes";
}

// A stored count above the table is cut to 40; an orientation outside 1 and 2 reads as 1.
TEST_F(GridBagTest, ReadingARecipeKeepsTheCountWithinTheTable) {
    settingstest::ScratchFolder folder;
    RZConfig config(folder.Entry("Default.lay"));
    config.ResetGroup("GameConfig");
    config.WriteString("nm3", "Nota");
    config.WriteInt("Orient3", 7);
    config.WriteInt("nCnt3", 1000);
    for (int j = 0; j < 45; ++j) {
        config.WriteString(SString("Nb3_") + SString(j), SString("N") + SString(j));
        config.WriteString(SString("dir3_") + SString(j), "U");
    }
    config.WriteSize("siz3", Size(250, 400));
    config.WriteString("nm4", "Nota");
    config.WriteInt("nCnt4", -5);
    ASSERT_TRUE(config.OpenGroup("GameConfig"));

    GridLayoutRecipe recipe = Recipe("Nota");
    recipe.Read(config, 3);
    EXPECT_EQ(recipe.orientation, GridOrientVertical);
    EXPECT_EQ(recipe.neighbourCount, GridLayoutRecipe::MaxNeighbours);
    EXPECT_EQ(recipe.neighbourNames[39], "N39");
    EXPECT_EQ(recipe.size, Size(250, 400));
    recipe.Read(config, 4);
    EXPECT_EQ(recipe.neighbourCount, 0);

    GridLayoutRecipe other = Recipe("Clock", {{"GFS", "L"}});
    other.Read(config, 3);
    EXPECT_EQ(other.neighbourCount, 1) << "a recipe of another name is ignored";
    EXPECT_EQ(other.size, Size(300, 300));
}

TEST_F(GridBagTest, TheBagRefusesAFortiethPane) {
    for (int i = 1; i < GridMaxChildren; ++i)
        ASSERT_NE(bag->AddPane(Pane(), Recipe("P", {{"GFS", "L"}})), nullptr) << i;
    EXPECT_EQ(bag->GetNodeCount(), GridMaxChildren);
    Window* refused = Pane();
    EXPECT_EQ(bag->AddPane(refused, Recipe("P", {{"GFS", "L"}})), nullptr);
    EXPECT_EQ(bag->FindNodeOf(refused), nullptr);
    EXPECT_EQ(refused->GetParent(), bag.get());
    bag->RemovePane(panes.front().get());
    EXPECT_EQ(bag->GetNodeCount(), GridMaxChildren - 1);
    EXPECT_NE(bag->AddPane(refused, Recipe("P", {{"GFS", "L"}})), nullptr);
}

TEST_F(GridBagTest, LargestNodeAndSquareFreeSpace) {
    ASSERT_NE(bag->AddPane(Pane(), Recipe("Nota", {{"GFS", "L"}})), nullptr);
    const GridNode* largest = bag->LargestNode();
    ASSERT_NE(largest, nullptr);
    for (int i = 0; i < bag->GetNodeCount(); ++i)
        EXPECT_LE(double(bag->GetNode(i)->GetWidth()) * bag->GetNode(i)->GetHeight(),
                  double(largest->GetWidth()) * largest->GetHeight());
    // Beside a pane in the root, the free space takes its smaller side along the root's axis.
    const GridNode& freeSpace = *bag->GetFreeSpace();
    const int side = std::min(freeSpace.GetWidth(), freeSpace.GetHeight());
    bag->MakeFreeSpaceSquare();
    EXPECT_NEAR(freeSpace.GetWidth(), side, 2) << "shared out again by the arrangement";
}

// A free space wider than high becomes as wide as it is high (within the pixel the arrangement
// loses sharing the 795 pixels out again), the pane beside it taking the rest; one narrower
// than high keeps its width.
TEST_F(GridBagTest, TheSquareFreeSpaceTakesItsHeightAsItsWidth) {
    struct Case {
        int paneThousandths;
        int paneWidth;
        int freeWidth;
    };
    for (const Case& c : {Case{100, 196, 599}, Case{800, 636, 159}}) {
        bag = MakeBag(Size(800, 600), 5);
        GridLayoutRecipe recipe = Recipe("Nota", {{"GFS", "L"}});
        recipe.size = Size(c.paneThousandths, 1000);
        Window* pane = Pane();
        ASSERT_NE(bag->AddPane(pane, recipe), nullptr);
        bag->MakeFreeSpaceSquare();
        EXPECT_EQ(bag->GetFreeSpace()->GetHeight(), 600) << c.paneThousandths;
        EXPECT_EQ(bag->GetFreeSpace()->GetWidth(), c.freeWidth) << c.paneThousandths;
        EXPECT_EQ(bag->FindNodeOf(pane)->GetWidth(), c.paneWidth) << c.paneThousandths;
    }
}

} // namespace
