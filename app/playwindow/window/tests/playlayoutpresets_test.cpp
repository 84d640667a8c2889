// The play window's presets as numbers: the clock heights of the clock types, the halving of
// the chat and analysis presets, the engine preset's two forms and the limit between them, and
// the sizes every preset leaves for the board's area.
#include "app/playwindow/window/playlayoutpresets.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using PlayLayout::Frame;
using PlayLayout::Plan;

struct ClockCase {
    const char* name;
    int clockType;
    int height;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its
// messages, instead of the bytes of the struct.
void PrintTo(const ClockCase& c, std::ostream* out) {
    *out << c.name;
}

class ClockHeightTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockHeightTest, FollowsTheClockType) {
    EXPECT_EQ(PlayLayout::ClockHeight(GetParam().clockType), GetParam().height);
}

// Types outside 0 to 2, negative ones included, get the same 90 as type 0.
INSTANTIATE_TEST_SUITE_P(Types, ClockHeightTest,
                         ::testing::Values(ClockCase{"Digital", 0, 90},
                                           ClockCase{"Analogue", 1, 140},
                                           ClockCase{"DigitalBoth", 2, 120},
                                           ClockCase{"Unknown3", 3, 90}, ClockCase{"ThreeD", 4, 90},
                                           ClockCase{"Negative", -1, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

// A grid and the split expected of it. In each case left and right add up to the grid's width, and
// the board is the right part less the bars.
struct HalvingCase {
    const char* name;
    Frame frame;
    int left;
    int right;
    int board;
};

void PrintTo(const HalvingCase& c, std::ostream* out) {
    *out << c.name;
}

class HalvingTest : public ::testing::TestWithParam<HalvingCase> {};

TEST_P(HalvingTest, SplitsTheWidthAndCutsTheBoardToTheHeight) {
    const HalvingCase& c = GetParam();
    const PlayLayout::Halves h = PlayLayout::Halve(c.frame);
    EXPECT_EQ(h.left, c.left);
    EXPECT_EQ(h.right, c.right);
    EXPECT_EQ(h.board, c.board);
    // The chat preset must use the same halves. Its third recipe gets the height the board leaves:
    // 600 - 461 = 139 in the first case.
    const Plan chat = PlayLayout::ChatPlan(c.frame);
    EXPECT_EQ(chat.boardWidth, c.right);
    EXPECT_EQ(chat.boardHeight, c.board);
    ASSERT_EQ(chat.recipes.size(), 3u);
    EXPECT_EQ(chat.recipes[2].height, c.frame.height - c.board);
}

// The odd width 1001 gives its spare pixel to the right: 500 and 501, and 501 - 40 = 461 for the
// board. On the grid 500 high the board is cut to 420, so the right part shrinks to 420 + 40 = 460
// and the left one takes the remaining 541.
INSTANTIATE_TEST_SUITE_P(
    Grids, HalvingTest,
    ::testing::Values(HalvingCase{"Wide1001x600Bars40", {1001, 600, 90, 40}, 500, 501, 461},
                      HalvingCase{"Low1001x500Bars40", {1001, 500, 90, 40}, 541, 460, 420},
                      HalvingCase{"Even800x700NoBars", {800, 700, 90, 0}, 400, 400, 400}),
    [](const auto& info) { return std::string(info.param.name); });

// Here 0.65 x 800 = 520 is well above D = 450, so the first recipe keeps the full height of 800.
// The second gets what the square board leaves of it, 800 - 450 = 350.
TEST(EnginePresetTest, TallGridKeepsTheEngineBesideTheBoard) {
    const Plan plan = PlayLayout::EnginePlan({1000, 800, 90, 0});
    ASSERT_EQ(plan.recipes.size(), 2u);
    EXPECT_EQ(plan.recipes[0].width, 550);
    EXPECT_EQ(plan.recipes[0].height, 800);
    EXPECT_EQ(plan.recipes[1].width, 450);
    EXPECT_EQ(plan.recipes[1].height, 350);
    EXPECT_EQ(plan.boardWidth, 450);
    EXPECT_EQ(plan.boardHeight, 450);
    EXPECT_EQ(plan.recipes[1].placements[1].key, "Nota");
    EXPECT_EQ(plan.slots, (std::vector<int>{PlayLayout::kNotationSlot, PlayLayout::kEngineSlot}));
}

// The engine stays beside the board while the board part's width with its bars, D = 450 + bars,
// is at most 0.65 x 700 = 455: below the limit, at it and one pixel above.
TEST(EnginePresetTest, TheEngineGoesBelowOnlyPastTheLimit) {
    struct Case {
        const char* name;
        int bars;
        int engineHeight;
        const char* engineSide;
    };
    // The bars move D to 454, 455 and 456. At 455 the limit itself still counts as beside. The 456
    // expected in the last case is the 700 less the 244 left below, not D: on the grid 600 high
    // the same field is 390 while D is 450.
    for (const Case& c : {Case{"BelowTheLimit", 4, 700, "L"}, Case{"AtTheLimit", 5, 700, "L"},
                          Case{"AboveTheLimit", 6, 456, "D"}}) {
        // Names the case in any failure, as all three run through the same assertions.
        SCOPED_TRACE(c.name);
        const Plan plan = PlayLayout::EnginePlan({1000, 700, 90, c.bars});
        ASSERT_EQ(plan.recipes.size(), 2u);
        EXPECT_EQ(plan.recipes[0].width, 550);
        EXPECT_EQ(plan.recipes[0].height, c.engineHeight);
        EXPECT_EQ(plan.recipes[0].placements[1].side, c.engineSide);
    }
}

TEST(EnginePresetTest, LowGridPutsTheEngineBelow) {
    // A = 550, D = 450 above 0.65 x 600 = 390: the engine part is 0.35 x 600 = 210.
    const Plan plan = PlayLayout::EnginePlan({1000, 600, 90, 0});
    ASSERT_EQ(plan.recipes.size(), 2u);
    EXPECT_EQ(plan.recipes[0].width, 550);
    EXPECT_EQ(plan.recipes[0].height, 390);
    EXPECT_EQ(plan.recipes[0].placements[1].side, "D");
    EXPECT_EQ(plan.recipes[1].height, 210);
    EXPECT_EQ(plan.boardWidth, 450);
    // The board's area is no longer square: it keeps its width of 450 but loses the 210 taken
    // below, 600 - 210 = 390.
    EXPECT_EQ(plan.boardHeight, 390);
    // The notation and the engine panes take the two recipes here too.
    EXPECT_EQ(plan.slots, (std::vector<int>{PlayLayout::kNotationSlot, PlayLayout::kEngineSlot}));
}

// The presets share one signature, so a function pointer in the case lets a single test body check
// them all.
struct BoardAreaCase {
    const char* name;
    Plan (*plan)(const Frame&);
    int recipes;
    int boardWidth;
    int boardHeight;
};

void PrintTo(const BoardAreaCase& c, std::ostream* out) {
    *out << c.name;
}

class BoardAreaTest : public ::testing::TestWithParam<BoardAreaCase> {};

// Every preset on a 1000 x 700 grid with a 120-pixel clock and 30-pixel bars.
TEST_P(BoardAreaTest, LeavesTheRestToTheBoard) {
    const BoardAreaCase& c = GetParam();
    const Plan plan = c.plan({1000, 700, 120, 30});
    EXPECT_EQ(static_cast<int>(plan.recipes.size()), c.recipes);
    EXPECT_EQ(plan.boardWidth, c.boardWidth);
    EXPECT_EQ(plan.boardHeight, c.boardHeight);
    // front() needs at least one placement in each recipe.
    for (const PlayLayout::Recipe& recipe : plan.recipes)
        EXPECT_EQ(recipe.placements.front().key, "GFS") << "each recipe places against the board";
    EXPECT_EQ(plan.slots.size(), plan.recipes.size()) << "each recipe places one pane";
}

// Board keeps the full width and gives up the clock's height, 700 - 120 = 580. Chat and Analysis
// share the halves, 500 wide and 500 - 30 = 470 high, and differ in the number of recipes.
INSTANTIATE_TEST_SUITE_P(
    Presets, BoardAreaTest,
    ::testing::Values(BoardAreaCase{"Notation", &PlayLayout::NotationPlan, 2, 450, 700},
                      BoardAreaCase{"Board", &PlayLayout::BoardPlan, 1, 1000, 580},
                      BoardAreaCase{"Chat", &PlayLayout::ChatPlan, 3, 500, 470},
                      BoardAreaCase{"Analysis", &PlayLayout::AnalysisPlan, 5, 500, 470},
                      // X = max(100, 1000 + 30 - 700) = 330.
                      BoardAreaCase{"Compact", &PlayLayout::CompactPlan, 2, 670, 700},
                      BoardAreaCase{"BoardOnly", &PlayLayout::BoardOnlyPlan, 1, 670, 700}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompactSideTest, NeverBelowOneHundred) {
    // The formula alone would give 600 + 0 - 900 = -300, so the lower bound of 100 applies.
    EXPECT_EQ(PlayLayout::CompactSide({600, 900, 90, 0}), 100);
    // The same 330 as in the table above although the clock is 90 here and 120 there: the side
    // follows from width, height and bars.
    EXPECT_EQ(PlayLayout::CompactSide({1000, 700, 90, 30}), 330);
}

} // namespace
