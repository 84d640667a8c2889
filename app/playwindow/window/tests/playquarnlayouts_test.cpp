// The product play window's arrangements as numbers, per grid size W x H, clock height c and
// bar height s: the big-notation layout keeps H - 120 for the engine, all windows caps the
// board at H - 80, the side column is never narrower than 100, the profile layouts switch at
// equality, and the window modes choose their arrangement and tool bar.
#include "app/playwindow/window/playquarnlayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

using QuarnLayout::Frame;
using QuarnLayout::Plan;

struct Size2 {
    int width;
    int height;
};

// The size of the key's pane in the plan; 0 x 0 when it is not placed.
Size2 PaneSize(const Plan& plan, const std::string& key) {
    const QuarnLayout::PanePlan* pane = plan.Find(key);
    return pane ? Size2{pane->recipe.width, pane->recipe.height} : Size2{0, 0};
}

#define EXPECT_SIZE(size, w, h)                                                                    \
    do {                                                                                           \
        const Size2 actual = (size);                                                               \
        EXPECT_EQ(actual.width, (w));                                                              \
        EXPECT_EQ(actual.height, (h));                                                             \
    } while (false)

struct LayoutCase {
    const char* name;
    Frame frame;
    // Big notation: the engine pane's height and the free space.
    Size2 bigNotationEngine, bigNotationFree;
    // Big board and rated game: the side width d; the big board's engine height.
    int side, bigBoardEngine;
    // All windows: the chat pane, the free space.
    Size2 allChat, allFree;
    // Rated game: the stake pane.
    Size2 ratedSerious;
    // Profile: whether it fits, the evaluation profile and the free space.
    bool profileFits;
    Size2 profile, profileFree;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class QuarnLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(QuarnLayoutTable, GivesTheGridItsNumbers) {
    const LayoutCase& c = GetParam();
    const Frame& f = c.frame;

    const Plan bigNotation = QuarnLayout::LayoutBigNotation(f);
    EXPECT_SIZE(PaneSize(bigNotation, "Eng0"), c.bigNotationEngine.width,
                c.bigNotationEngine.height);
    EXPECT_GE(PaneSize(bigNotation, "Eng0").height, 120);
    EXPECT_EQ(bigNotation.freeWidth, c.bigNotationFree.width);
    EXPECT_EQ(bigNotation.freeHeight, c.bigNotationFree.height);
    EXPECT_SIZE(PaneSize(bigNotation, "Clock"), f.width * 55 / 100, f.clockHeight);

    const Plan bigBoard = QuarnLayout::LayoutBigBoard(f);
    EXPECT_EQ(QuarnLayout::SideWidth(f), c.side);
    EXPECT_SIZE(PaneSize(bigBoard, "Eng0"), c.side, c.bigBoardEngine);
    EXPECT_SIZE(PaneSize(bigBoard, "Nota"), c.side, f.height - c.bigBoardEngine - f.clockHeight);
    EXPECT_EQ(bigBoard.freeWidth, f.width - c.side);

    const Plan all = QuarnLayout::LayoutAllWindows(f);
    EXPECT_SIZE(PaneSize(all, "Chat"), c.allChat.width, c.allChat.height);
    EXPECT_EQ(all.freeWidth, c.allFree.width);
    EXPECT_EQ(all.freeHeight, c.allFree.height);
    EXPECT_LE(all.freeHeight, f.height - 80);

    const Plan rated = QuarnLayout::LayoutRatedGame(f, true);
    EXPECT_SIZE(PaneSize(rated, "Clock"), c.side, f.clockHeight);
    EXPECT_SIZE(PaneSize(rated, "Serious"), c.ratedSerious.width, c.ratedSerious.height);
    EXPECT_EQ(QuarnLayout::LayoutRatedGame(f, false).Find("Serious"), nullptr);

    const Plan profile = QuarnLayout::LayoutProfile(f);
    EXPECT_EQ(QuarnLayout::ProfileFits(f), c.profileFits);
    EXPECT_SIZE(PaneSize(profile, "EvProf"), c.profile.width, c.profile.height);
    EXPECT_EQ(profile.freeWidth, c.profileFree.width);
    EXPECT_EQ(profile.freeHeight, c.profileFree.height);
}

INSTANTIATE_TEST_SUITE_P(Grids, QuarnLayoutTable,
                         ::testing::Values(
                             // 1000 x 700, clock type 0 (90), no bars.
                             LayoutCase{"Standard",
                                        {1000, 700, 90, 0},
                                        {450, 256},
                                        {450, 444},
                                        300,
                                        244,
                                        {500, 200},
                                        {500, 500},
                                        {300, 183},
                                        true,
                                        {550, 67},
                                        {450, 450}},
                             // Wide: the engine keeps H - 120, the board is capped at H - 80.
                             LayoutCase{"Wide",
                                        {1600, 700, 140, 30},
                                        {720, 120},
                                        {720, 580},
                                        930,
                                        224,
                                        {650, 80},
                                        {650, 620},
                                        {930, 168},
                                        false,
                                        {720, 146},
                                        {720, 554}},
                             // Square: the side column stays 100 wide.
                             LayoutCase{"Square",
                                        {700, 700, 120, 0},
                                        {315, 391},
                                        {315, 309},
                                        100,
                                        232,
                                        {350, 350},
                                        {350, 350},
                                        {100, 174},
                                        true,
                                        {385, 47},
                                        {315, 315}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The profile layout stacks its panes beside the board exactly while 0.65 x H reaches the
// board's width plus the bars: equality counts as fitting.
TEST(QuarnLayoutProfile, SwitchesExactlyAtEquality) {
    EXPECT_TRUE(QuarnLayout::ProfileFits({1000, 1000, 90, 200}));
    EXPECT_FALSE(QuarnLayout::ProfileFits({1000, 1000, 90, 201}));
    EXPECT_EQ(QuarnLayout::LayoutProfile({1000, 1000, 90, 200}).Find("EvProf")->recipe.width, 550);
    EXPECT_EQ(QuarnLayout::LayoutProfile({1000, 1000, 90, 201}).Find("EvProf")->recipe.width, 450);
    // The profile never grows beyond its largest height.
    EXPECT_EQ(QuarnLayout::LayoutProfile({2600, 3000, 90, 0}).Find("EvProf")->recipe.height,
              QuarnLayout::kProfileMaxHeight);
}

TEST(QuarnLayoutTutor, TheTutorColumnShowsOnlyWhenTheTutorExists) {
    const Frame f{1200, 700, 90, 0};
    const Plan with = QuarnLayout::LayoutAllWindowsWithTutor(f, true);
    const Plan without = QuarnLayout::LayoutAllWindowsWithTutor(f, false);
    ASSERT_NE(without.Find("MvTutor"), nullptr) << "its recipe is written all the same";
    EXPECT_EQ(std::count(with.shown.begin(), with.shown.end(), "MvTutor"), 1);
    EXPECT_EQ(std::count(without.shown.begin(), without.shown.end(), "MvTutor"), 0);
    // m = 400, o = 400, col = 400: the board 400 high, under H - 80.
    EXPECT_EQ(with.Find("Clock")->recipe.width, 400);
    EXPECT_EQ(with.Find("MvTutor")->recipe.width, 400);
    EXPECT_EQ(with.freeWidth, 400);
    EXPECT_EQ(with.freeHeight, 400);
    EXPECT_TRUE(QuarnLayout::LayoutBigEngine(f).variationBoard);
    EXPECT_FALSE(with.variationBoard);
}

// The board is cut to the frame's height less 80 only when it would stand higher: at 1001 wide
// the columns are 333, 334 and 334 for a board of 334, and a cut board of 333 gets 334-wide
// side columns.
TEST(QuarnLayoutTutor, TheBoardIsCutOnlyAboveTheHeightLessEighty) {
    struct Case {
        int height;
        int clock;
        int tutor;
        int board;
    };
    for (const Case& c :
         {Case{413, 334, 334, 333}, Case{414, 333, 334, 334}, Case{415, 333, 334, 334}}) {
        SCOPED_TRACE(c.height);
        const Plan plan = QuarnLayout::LayoutAllWindowsWithTutor({1001, c.height, 90, 0}, true);
        EXPECT_EQ(plan.Find("Clock")->recipe.width, c.clock);
        EXPECT_EQ(plan.Find("MvTutor")->recipe.width, c.tutor);
        EXPECT_EQ(plan.Find("MvTutor")->recipe.height, c.height - c.board);
        EXPECT_EQ(plan.freeWidth, c.board);
        EXPECT_EQ(plan.freeHeight, c.board);
    }
}

struct ModeCase {
    int mode;
    QuarnLayout::ModeArrangement arrangement;
    bool hideTabs;
    int onlyToolBar;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << "mode " << c.mode;
}

class QuarnModeLayout : public ::testing::TestWithParam<ModeCase> {};

TEST_P(QuarnModeLayout, ChoosesItsArrangementTabsAndToolBar) {
    const QuarnLayout::ModeLayout layout = QuarnLayout::ForMode(GetParam().mode);
    EXPECT_EQ(layout.arrangement, GetParam().arrangement);
    EXPECT_EQ(layout.hideNotationTabs, GetParam().hideTabs);
    EXPECT_EQ(layout.onlyToolBar, GetParam().onlyToolBar);
}

using Arrangement = QuarnLayout::ModeArrangement;
INSTANTIATE_TEST_SUITE_P(Modes, QuarnModeLayout,
                         ::testing::Values(ModeCase{2, Arrangement::EngineMatch, true, 7},
                                           ModeCase{3, Arrangement::Book, false, 8},
                                           ModeCase{4, Arrangement::Profile, true, 8},
                                           ModeCase{5, Arrangement::Analysis, true, 8},
                                           ModeCase{6, Arrangement::MatchWithProfile, true, 7},
                                           ModeCase{1, Arrangement::None, true, -1}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

} // namespace
