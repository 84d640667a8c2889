// The layout tree: how a composite shares its extent among its children within their limits,
// where its splitters go, how splitter drags are limited, and the edits of the tree.
#include "app/panegrid/grid/gridcomposite.h"

#include "app/panegrid/grid/gridsplitter.h"
#include "app/panegrid/grid/tests/gridtesthelpers.h"

#include <array>
#include <vector>

namespace {

class GridCompositeTest : public GridWindowTest {
protected:
    void SetUp() override {
        GridWindowTest::SetUp();
        bag = MakeBag(Size(800, 600), 5);
    }
    void TearDown() override {
        bag.reset();
        GridWindowTest::TearDown();
    }
    // A composite of the orientation and size at (0, 0) holding nodes of the extents.
    std::unique_ptr<GridComposite> MakeComposite(int orientation, const Size& size,
                                                 const std::vector<int>& extents) {
        auto composite = std::make_unique<GridComposite>(bag.get(), SString("test"));
        composite->SetOrientation(orientation);
        composite->StoreSize(size);
        for (std::size_t i = 0; i < extents.size(); ++i)
            composite->InsertChild(Node(std::string(1, char('A' + i))), extents[i], 0xFFFF, false);
        return composite;
    }
    GridDragNode* Node(const std::string& name) {
        return new GridDragNode(bag.get(), SString(name.c_str()));
    }
    static std::vector<int> Extents(const GridComposite& composite) {
        std::vector<int> extents;
        for (int i = 0; i < composite.GetCount(); ++i)
            extents.push_back(composite.GetChild(i)->GetExtent(composite.GetOrientation()));
        return extents;
    }
    static std::vector<std::string> Names(const GridComposite& composite) {
        std::vector<std::string> names;
        for (int i = 0; i < composite.GetCount(); ++i)
            names.push_back(composite.GetChild(i)->GetName().GetStr());
        return names;
    }

    std::unique_ptr<GridBag> bag;
};

struct ArrangeCase {
    const char* name;
    std::array<int, 3> minima;
    std::array<int, 3> maxima;
    std::vector<int> heights;
};

class GridArrangeTest : public GridCompositeTest,
                        public ::testing::WithParamInterface<ArrangeCase> {};

// Three children of 100, 100 and 200 in 419 pixels with splitters 5 wide.
TEST_P(GridArrangeTest, SharesTheExtentWithinTheLimits) {
    const ArrangeCase& c = GetParam();
    auto composite = MakeComposite(GridOrientVertical, Size(300, 419), {100, 100, 200});
    for (int i = 0; i < 3; ++i) {
        composite->GetChild(i)->SetMinSize(1, c.minima[i]);
        composite->GetChild(i)->SetMaxSize(32767, c.maxima[i]);
    }
    composite->Arrange();
    EXPECT_EQ(Extents(*composite), c.heights);
    // Children and splitters follow one another from the top.
    int y = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(composite->GetChild(i)->GetY(), y);
        EXPECT_EQ(composite->GetChild(i)->GetWidth(), 300);
        y += c.heights[i];
        if (i < 2) {
            EXPECT_EQ(composite->GetSplitter(i)->GetCachedPosition(), y);
            EXPECT_EQ(composite->GetSplitter(i)->GetPosPixel().Y(), y);
            EXPECT_EQ(composite->GetSplitter(i)->GetSizePixel().Height(), 5);
            y += 5;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridArrangeTest,
    ::testing::Values(
        ArrangeCase{"Proportional", {1, 1, 1}, {32767, 32767, 32767}, {102, 102, 205}},
        // The first gets its minimum; the two free ones give up 24 each (rounded).
        ArrangeCase{"BelowMinimum", {150, 1, 1}, {32767, 32767, 32767}, {150, 78, 181}},
        // The third keeps its maximum; the free ones share the 55 pixels it gives back.
        ArrangeCase{"AboveMaximum", {1, 1, 1}, {32767, 32767, 150}, {130, 130, 150}},
        // All fixed: nobody takes the surplus, the rounding spreads 409 - 360 over all.
        ArrangeCase{"AllFixed", {120, 120, 120}, {120, 120, 120}, {136, 137, 136}}),
    [](const auto& info) { return std::string(info.param.name); });

// A window made for a moment too small for its children's minima (a loaded machine's window
// system may report such a size between two real ones) keeps the children's shares: made
// large again, they get the extents of their old proportions, the first no more its minimum
// only. The same across a window too low for a column.
struct SmallSizeCase {
    const char* name;
    int orientation;
};

class GridSmallSizeTest : public GridCompositeTest,
                          public ::testing::WithParamInterface<SmallSizeCase> {
protected:
    // A size of the extent along the composite's axis and the extent across it.
    Size Sized(int along, int across) const {
        return GetParam().orientation == GridOrientHorizontal ? Size(along, across)
                                                              : Size(across, along);
    }
    // The board and the column of the play window: 950 and 573 of 1528 with splitters 5 wide,
    // at least 70 and 200 pixels.
    std::unique_ptr<GridComposite> MakeBoardAndColumn() {
        auto composite = MakeComposite(GetParam().orientation, Sized(1528, 878), {950, 573});
        composite->GetChild(0)->SetMinSize(70, 70);
        composite->GetChild(1)->SetMinSize(200, 200);
        composite->Arrange();
        return composite;
    }
};

TEST_P(GridSmallSizeTest, TheSharesComeBackAfterASizeBelowTheMinima) {
    auto composite = MakeBoardAndColumn();
    ASSERT_EQ(Extents(*composite), (std::vector<int>{950, 573}));
    // 155 pixels: the first keeps one pixel, the column, short of its minimum, the rest (the
    // rounding gives it one pixel too many).
    composite->SetSize(Sized(160, 109));
    EXPECT_EQ(Extents(*composite), (std::vector<int>{1, 155}));
    // 1595 pixels shared 950 : 573.
    composite->SetSize(Sized(1600, 930));
    EXPECT_EQ(Extents(*composite), (std::vector<int>{995, 600}));
}

// Once the minima fit again the shares do not drift: a second small size and a size between
// give the same extents as the first time.
TEST_P(GridSmallSizeTest, RepeatedSmallSizesKeepTheSameShares) {
    auto composite = MakeBoardAndColumn();
    for (int round = 0; round < 2; ++round) {
        // 295 pixels: the column at its minimum, the first 95.
        composite->SetSize(Sized(300, 109));
        EXPECT_EQ(Extents(*composite), (std::vector<int>{95, 200})) << round;
        // 795 pixels shared 950 : 573.
        composite->SetSize(Sized(800, 500));
        EXPECT_EQ(Extents(*composite), (std::vector<int>{496, 299})) << round;
        composite->SetSize(Sized(1528, 878));
        EXPECT_EQ(Extents(*composite), (std::vector<int>{950, 573})) << round;
    }
}

// A splitter the user releases at the small size sets the shares that follow.
TEST_P(GridSmallSizeTest, ASplitterReleasedAtTheSmallSizeSetsTheNewShares) {
    auto composite = MakeBoardAndColumn();
    composite->SetSize(Sized(300, 109));
    ASSERT_EQ(Extents(*composite), (std::vector<int>{95, 200}));
    GridSplitter* splitter = composite->GetSplitter(0);
    splitter->ChangeDragRectPixel(CRectangle(0, 0, 799, 599), bag.get());
    splitter->ChangeSplitPosPixel(50);
    ASSERT_EQ(Extents(*composite), (std::vector<int>{70, 225})) << "the first's minimum";
    // 1595 pixels shared 70 : 225.
    composite->SetSize(Sized(1600, 930));
    EXPECT_EQ(Extents(*composite), (std::vector<int>{378, 1217}));
}

INSTANTIATE_TEST_SUITE_P(Cases, GridSmallSizeTest,
                         ::testing::Values(SmallSizeCase{"NarrowRow", GridOrientHorizontal},
                                           SmallSizeCase{"LowColumn", GridOrientVertical}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridCompositeTest, OneChildTakesTheWholeSizeAndNoSplitterExists) {
    auto composite = MakeComposite(GridOrientHorizontal, Size(321, 123), {50});
    composite->SetPos(Point(7, 9));
    composite->Arrange();
    EXPECT_EQ(composite->GetChild(0)->GetSize(), Size(321, 123));
    EXPECT_EQ(composite->GetChild(0)->GetPos(), Point(7, 9));
    EXPECT_EQ(composite->GetSplitter(0), nullptr);
}

TEST_F(GridCompositeTest, RemovingTheFirstOrLastDeletesItsSplitterAndSharesItsExtent) {
    auto composite = MakeComposite(GridOrientVertical, Size(300, 419), {100, 100, 200});
    GridSplitter* first = composite->GetSplitter(0);
    GridSplitter* second = composite->GetSplitter(1);
    GridElement* last = composite->GetChild(2);
    ASSERT_TRUE(composite->RemoveChild(last));
    delete last;
    EXPECT_EQ(Extents(*composite), (std::vector<int>{200, 200}));
    EXPECT_EQ(composite->GetSplitter(0), first);
    EXPECT_EQ(composite->GetSplitter(1), nullptr);
    (void)second;

    auto other = MakeComposite(GridOrientVertical, Size(300, 419), {100, 100, 200});
    GridSplitter* kept = other->GetSplitter(1);
    GridElement* head = other->GetChild(0);
    ASSERT_TRUE(other->RemoveChild(head));
    delete head;
    EXPECT_EQ(Extents(*other), (std::vector<int>{150, 250}));
    EXPECT_EQ(other->GetSplitter(0), kept);
    EXPECT_EQ(Names(*other), (std::vector<std::string>{"B", "C"}));

    GridDragNode stranger(bag.get(), SString("Z"));
    EXPECT_FALSE(other->RemoveChild(&stranger));
    EXPECT_EQ(other->GetCount(), 2);
}

TEST_F(GridCompositeTest, InsertingPlacesTheChildAndRefusesAFortyFirst) {
    auto composite = MakeComposite(GridOrientHorizontal, Size(800, 100), {100, 100});
    GridDragNode* middle = Node("M");
    EXPECT_TRUE(composite->InsertChild(middle, 60, 1, false));
    EXPECT_EQ(Names(*composite), (std::vector<std::string>{"A", "M", "B"}));
    EXPECT_EQ(middle->GetWidth(), 60);
    EXPECT_EQ(middle->GetParentComposite(), composite.get());
    EXPECT_NE(composite->GetSplitter(1), nullptr);
    EXPECT_TRUE(composite->InsertChild(Node("F"), 10, -3, false));
    EXPECT_EQ(composite->GetChild(0)->GetName(), "F");
    while (composite->GetCount() < GridMaxChildren)
        ASSERT_TRUE(composite->InsertChild(Node("N"), 10, 0xFFFF, false));
    GridDragNode refused(bag.get(), SString("R"));
    EXPECT_FALSE(composite->InsertChild(&refused, 10, 0xFFFF, false));
    EXPECT_EQ(composite->GetCount(), GridMaxChildren);
    EXPECT_EQ(refused.GetParentComposite(), nullptr);
}

// An index at the count, one past it or far past the most children appends the child, as the
// end mark 0xFFFF does; the last index still inserts before the last child.
TEST_F(GridCompositeTest, AnIndexAtOrPastTheEndAppends) {
    for (const int index : {1, 2, 3, 2 * GridMaxChildren, 0xFFFF}) {
        SCOPED_TRACE(index);
        auto composite = MakeComposite(GridOrientHorizontal, Size(800, 100), {100, 100});
        GridDragNode* added = Node("N");
        ASSERT_TRUE(composite->InsertChild(added, 60, index, false));
        const std::vector<std::string> expected = index == 1
                                                      ? std::vector<std::string>{"A", "N", "B"}
                                                      : std::vector<std::string>{"A", "B", "N"};
        EXPECT_EQ(Names(*composite), expected);
        EXPECT_EQ(added->GetParentComposite(), composite.get());
        EXPECT_NE(composite->GetSplitter(1), nullptr) << "three children, two splitters";
    }
}

// Each child gives up amount x its extent / the sum, unless that leaves it 5 pixels or less.
TEST_F(GridCompositeTest, ShrinkOthersSparesChildrenThatWouldBeLeftTooSmall) {
    auto composite = MakeComposite(GridOrientVertical, Size(300, 400), {100, 100, 6});
    composite->ShrinkOthers(50, nullptr);
    EXPECT_EQ(Extents(*composite), (std::vector<int>{76, 76, 6}));
    composite->ShrinkOthers(50, composite->GetChild(0));
    EXPECT_EQ(Extents(*composite), (std::vector<int>{76, 76 - 50 * 76 / 82, 6}));
}

// A released splitter moves within the neighbours' limits; a release at x = 0 counts as 3.
TEST_F(GridCompositeTest, SplitterDragsStopAtTheNeighboursLimits) {
    auto composite = MakeComposite(GridOrientHorizontal, Size(419, 200), {200, 214});
    composite->GetChild(1)->SetMinSize(100, 1);
    composite->Arrange();
    GridSplitter* splitter = composite->GetSplitter(0);
    ASSERT_EQ(Extents(*composite), (std::vector<int>{200, 214}));
    // The drag rectangle keeps the second child's minimum.
    EXPECT_EQ(splitter->GetDragRectPixel().Left(), 1);
    EXPECT_EQ(splitter->GetDragRectPixel().Right(), 418 - 100);
    splitter->ChangeDragRectPixel(CRectangle(0, 0, 799, 599), bag.get());
    splitter->ChangeSplitPosPixel(380);
    EXPECT_EQ(Extents(*composite), (std::vector<int>{314, 100}));
    EXPECT_EQ(splitter->GetCachedPosition(), 314);
    EXPECT_EQ(composite->GetChild(1)->GetX(), 319);
    splitter->ChangeDragRectPixel(CRectangle(0, 0, 799, 599), bag.get());
    splitter->ChangeSplitPosPixel(0);
    EXPECT_EQ(Extents(*composite), (std::vector<int>{3, 411}));
    EXPECT_EQ(splitter->GetCachedPosition(), 3);
}

// Where the neighbours' minima together do not fit (a window about 160 pixels wide), a released
// splitter still gives neither neighbour less than nothing: the second keeps its minimum as far
// as the two extents hold it, the first the rest, down to zero. A too wide first or second
// neighbour, released left and right, and the minima that just fit and miss by a pixel.
struct CrampedCase {
    const char* name;
    int firstMinimum;
    int secondMinimum;
    int release;
    std::vector<int> extents;
};

class GridCrampedSplitterTest : public GridCompositeTest,
                                public ::testing::WithParamInterface<CrampedCase> {};

TEST_P(GridCrampedSplitterTest, NoNeighbourGetsANegativeExtent) {
    const CrampedCase& c = GetParam();
    auto composite = MakeComposite(GridOrientHorizontal, Size(160, 200), {77, 78});
    composite->GetChild(0)->SetMinSize(c.firstMinimum, 1);
    composite->GetChild(1)->SetMinSize(c.secondMinimum, 1);
    composite->SetSize(Size(160, 200));
    GridSplitter* splitter = composite->GetSplitter(0);
    splitter->ChangeDragRectPixel(CRectangle(0, 0, 799, 599), bag.get());
    splitter->ChangeSplitPosPixel(c.release);
    EXPECT_EQ(Extents(*composite), c.extents);
    EXPECT_EQ(splitter->GetCachedPosition(), c.extents[0]);
    EXPECT_EQ(composite->GetChild(1)->GetX(), c.extents[0] + 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridCrampedSplitterTest,
    ::testing::Values(CrampedCase{"SecondTooWideReleasedLeft", 70, 200, 20, {0, 156}},
                      CrampedCase{"SecondTooWideReleasedRight", 70, 200, 140, {0, 156}},
                      CrampedCase{"FirstTooWideReleasedLeft", 200, 70, 20, {109, 70}},
                      CrampedCase{"FirstTooWideReleasedRight", 200, 70, 140, {109, 70}},
                      CrampedCase{"BothJustFit", 80, 75, 20, {80, 75}},
                      CrampedCase{"BothOnePixelTooWide", 80, 76, 20, {79, 76}}),
    [](const auto& info) { return std::string(info.param.name); });

// A column of panes right of a splitter moves with it: its panes and its own splitter stand at
// the column's new left edge, not where the column stood before the drag.
TEST_F(GridCompositeTest, ASplitterDragMovesTheNestedColumnBehindIt) {
    auto root = MakeComposite(GridOrientHorizontal, Size(419, 200), {200});
    auto* column = new GridComposite(bag.get(), SString("column"));
    column->SetOrientation(GridOrientVertical);
    column->StoreSize(Size(214, 200));
    column->InsertChild(Node("C"), 100, 0, false);
    column->InsertChild(Node("D"), 95, 1, false);
    root->InsertChild(column, 214, 1, false);
    // The column keeps its own axis (insertion gives it the root's).
    column->SetOrientation(GridOrientVertical);
    root->Arrange();
    GridSplitter* splitter = root->GetSplitter(0);
    ASSERT_NE(splitter, nullptr);
    splitter->ChangeDragRectPixel(CRectangle(0, 0, 799, 599), bag.get());
    splitter->ChangeSplitPosPixel(150);
    EXPECT_EQ(Extents(*root), (std::vector<int>{150, 264}));
    EXPECT_EQ(column->GetX(), 155);
    for (int i = 0; i < column->GetCount(); ++i) {
        GridElement& pane = *column->GetChild(i);
        EXPECT_EQ(pane.GetX(), 155) << i;
        EXPECT_EQ(pane.GetExtent(GridOrientHorizontal), 264) << i;
        EXPECT_EQ(pane.AsNode()->GetPosPixel().X(), 155) << i;
    }
    EXPECT_EQ(column->GetSplitter(0)->GetPosPixel().X(), 155);
}

TEST_F(GridCompositeTest, NormalizeLetsTheRootAdoptASingleSplit) {
    GridComposite root(bag.get(), SString("ALL"));
    auto* split = new GridComposite(bag.get(), SString("split"));
    root.StoreSize(Size(400, 300));
    root.InsertChild(split, 300, 0, false);
    // Inserting gives the element the composite's orientation; the tree's edits put composites
    // in place directly, so the test sets the split's own axis afterwards.
    split->SetOrientation(GridOrientHorizontal);
    split->InsertChild(Node("A"), 100, 0xFFFF, false);
    split->InsertChild(Node("B"), 100, 0xFFFF, false);
    root.Normalize();
    EXPECT_EQ(root.GetOrientation(), GridOrientHorizontal);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(root.GetChild(0)->GetParentComposite(), &root);
    ASSERT_NE(root.GetSplitter(0), nullptr);
    EXPECT_EQ(root.GetChild(1)->GetX(), root.GetChild(0)->GetWidth() + 5);
}

TEST_F(GridCompositeTest, NormalizeCollapsesSingleChildrenAndRemovesEmptyOnes) {
    GridComposite root(bag.get(), SString("ALL"));
    root.SetOrientation(GridOrientHorizontal);
    root.InsertChild(Node("A"), 100, 0xFFFF, false);
    auto* single = new GridComposite(bag.get(), SString("nest"));
    single->InsertChild(Node("B"), 100, 0, false);
    root.InsertChild(single, 100, 0xFFFF, false);
    root.InsertChild(new GridComposite(bag.get(), SString("empty")), 100, 0xFFFF, false);
    root.Normalize();
    EXPECT_EQ(Names(root), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(root.GetChild(1)->AsNode()->GetParentComposite(), &root);
}

TEST_F(GridCompositeTest, FlattenMergesChildrenOfTheSameOrientation) {
    GridComposite root(bag.get(), SString("ALL"));
    root.SetOrientation(GridOrientHorizontal);
    root.InsertChild(Node("X"), 100, 0xFFFF, false);
    auto* across = new GridComposite(bag.get(), SString("split"));
    root.InsertChild(across, 150, 0xFFFF, false);
    across->SetOrientation(GridOrientHorizontal);
    for (const char* name : {"A", "B", "C"})
        across->InsertChild(Node(name), 50, 0xFFFF, false);
    auto* down = new GridComposite(bag.get(), SString("split"));
    root.InsertChild(down, 100, 0xFFFF, false);
    down->SetOrientation(GridOrientVertical);
    for (const char* name : {"D", "E"})
        down->InsertChild(Node(name), 50, 0xFFFF, false);
    root.Flatten();
    EXPECT_EQ(Names(root), (std::vector<std::string>{"X", "A", "B", "C", "split"}));
    EXPECT_EQ(root.GetChild(4)->GetOrientation(), GridOrientVertical);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(root.GetSplitter(i), nullptr);
    EXPECT_EQ(root.GetSplitter(4), nullptr);
    EXPECT_EQ(root.GetChild(2)->GetParentComposite(), &root);
}

TEST_F(GridCompositeTest, NestGroupsARunOnTheCrossingAxis) {
    auto all = MakeComposite(GridOrientVertical, Size(300, 400), {100, 100, 100});
    GridComposite* answer = all->Nest(0, 2);
    EXPECT_EQ(answer, all.get());
    EXPECT_EQ(all->GetOrientation(), GridOrientHorizontal);
    ASSERT_EQ(all->GetCount(), 1);
    GridComposite* nest = all->GetChild(0)->AsComposite();
    ASSERT_NE(nest, nullptr);
    EXPECT_EQ(nest->GetName(), "nest");
    EXPECT_EQ(nest->GetOrientation(), GridOrientVertical);
    EXPECT_EQ(Names(*nest), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_NE(nest->GetSplitter(1), nullptr);

    auto part = MakeComposite(GridOrientVertical, Size(300, 400), {100, 100, 100});
    GridComposite* outer = part->Nest(0, 1);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(Names(*part), (std::vector<std::string>{"nest", "C"}));
    EXPECT_EQ(outer, part->GetChild(0));
    EXPECT_EQ(outer->GetOrientation(), GridOrientHorizontal);
    GridComposite* run = outer->GetChild(0)->AsComposite();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetName(), "nest_nest");
    EXPECT_EQ(run->GetOrientation(), GridOrientVertical);
    EXPECT_EQ(run->GetSize(), Size(300, 200));
    EXPECT_EQ(Names(*run), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(part->Nest(2, 3), nullptr);
}

} // namespace
