// The coach aids' marks and the calculation training's step guard: the colours of the threat
// flags, the display flag that lets the coach draw, the book moves shown as hints, and the
// training's steps as a state table.
#include "app/core/data/boardmarks.h"
#include "app/play/coachmarks.h"
#include "app/play/trainingsteps.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One square's flag bits and the colour expected for them; colour 0 leaves the square unmarked.
struct FlagCase {
    std::string name;
    int flags;
    int colour;
};

class ThreatColourTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(ThreatColourTest, ColoursTheSquareByItsFirstList) {
    EXPECT_EQ(CoachMarks::ThreatenedSquareColour(GetParam().flags), GetParam().colour);
}

// The bits have an order. Bit 0 wins over bit 2, so 1 | 4 gives 4 and not 2. Bit 1 comes next and
// gives 5 with bit 3, but without it the square stays at 0, even when bit 2 is set, as in 2 | 4.
// Bit 2 gives its 2 when neither of the lower bits is there.
INSTANTIATE_TEST_SUITE_P(Flags, ThreatColourTest,
                         ::testing::Values(FlagCase{"None", 0, 0}, FlagCase{"Lost", 1, 4},
                                           FlagCase{"LostAndAttacked", 1 | 4, 4},
                                           FlagCase{"HangingWithoutBit3", 2 | 4, 0},
                                           FlagCase{"HangingWithBit3", 2 | 8, 5},
                                           FlagCase{"Attacked", 4, 2}, FlagCase{"Bit3Alone", 8, 0}),
                         [](const auto& info) { return info.param.name; });

// The first call sets all bits except 0x2000000, so no other flag can stand in for that one; the
// second has the right flag but no permission.
TEST(CoachMarksTest, OnlyTheCoachDisplayFlagWithTheCoachAllowedDraws) {
    EXPECT_FALSE(CoachMarks::MayDraw(0xFDFFFFFFu, true)) << "every flag but bit 25";
    EXPECT_FALSE(CoachMarks::MayDraw(0x2000000u, false));
    EXPECT_TRUE(CoachMarks::MayDraw(0x2000000u, true));
}

TEST(CoachMarksTest, TheSquareMapTakesTheColoursOfTheScan) {
    int flags[64] = {};
    flags[12] = 1 | 4;
    flags[20] = 2 | 4;
    flags[28] = 2 | 8;
    flags[36] = 4;
    SquareMap map;
    // A leftover from an earlier scan, on a square that has no flags now.
    map.SetAt(0, 9);
    // The result counts coloured squares, not flagged ones: four squares have flags, but 2 | 4 on
    // square 20 gives no colour.
    EXPECT_EQ(CoachMarks::FillThreatenedSquares(flags, map), 3);
    EXPECT_EQ(map.At(0), 0) << "the map is cleared first";
    EXPECT_EQ(map.At(12), 4);
    EXPECT_EQ(map.At(20), 0);
    EXPECT_EQ(map.At(28), 5);
    EXPECT_EQ(map.At(36), 2);
}

// The scan's flags come as 64 squares; a word that follows them in memory is not a square.
TEST(CoachMarksTest, TheSquareMapReadsOnlyTheSixtyFourSquares) {
    // Two int members follow each other without a gap, so a loop running one step too far would
    // read the 1 in the second one, which is a colouring flag, and count 2.
    struct {
        int flags[64] = {};
        int after = 1;
    } scan;
    // The last square is flagged, so a loop that ends too early fails as well.
    scan.flags[63] = 4;
    SquareMap map;
    EXPECT_EQ(CoachMarks::FillThreatenedSquares(scan.flags, map), 1);
    EXPECT_EQ(map.At(63), 2);
    EXPECT_EQ(map.At(0), 0);
}

TEST(CoachMarksTest, FiftyGamesAreDrawnOnlyForTheFirstBookMove) {
    using CoachMarks::BookHint;
    ArrowList arrows;
    // Each hint holds the from and to squares, the number of games and the book's mark. The first
    // is drawn with 50 games because it leads the list, the second with the same 50 is not, the
    // third passes with 51, and the fourth has 3 games but is marked. That leaves the arrows from
    // 12, 6 and 10.
    const std::vector<BookHint> moves = {BookHint{12, 28, 50, 0}, BookHint{11, 27, 50, 0},
                                         BookHint{6, 21, 51, 0}, BookHint{10, 26, 3, 1}};
    ASSERT_TRUE(CoachMarks::FillOpeningHints(moves, false, arrows));
    ASSERT_EQ(arrows.GetCount(), 3);
    EXPECT_EQ(arrows.GetAt(0).from, 12);
    EXPECT_EQ(arrows.GetAt(0).color, CoachMarks::kWhiteBookColour);
    EXPECT_EQ(arrows.GetAt(1).from, 6);
    EXPECT_EQ(arrows.GetAt(2).from, 10) << "the book's mark shows the move";

    ASSERT_TRUE(CoachMarks::FillOpeningHints({BookHint{52, 36, 0, 1}}, true, arrows));
    ASSERT_EQ(arrows.GetCount(), 1) << "refilled";
    EXPECT_EQ(arrows.GetAt(0).color, CoachMarks::kBlackBookColour);
    // Being first does not help a move with 0 games and no mark. The call returns false before it
    // touches the arrows, so the one from the fill before is still there.
    EXPECT_FALSE(CoachMarks::FillOpeningHints({BookHint{52, 36, 0, 0}}, true, arrows));
    EXPECT_FALSE(CoachMarks::FillOpeningHints({}, true, arrows));
    EXPECT_EQ(arrows.GetCount(), 1) << "nothing to show leaves the arrows";
}

using Step = TrainingSteps::Step;

struct StepCase {
    std::string name;
    std::vector<Step> before; // steps run first, each allowed
    Step step;
    bool runs;
};

class TrainingStepTest : public ::testing::TestWithParam<StepCase> {};

// The flag is set inside the step's action, so it shows whether the guard really called it,
// whatever Run returns.
TEST_P(TrainingStepTest, TheGuardAllowsScoringOncePerTraining) {
    TrainingSteps steps;
    steps.Start();
    for (Step earlier : GetParam().before)
        ASSERT_TRUE(steps.Run(earlier, [] { return true; }));
    bool ran = false;
    steps.Run(GetParam().step, [&] { return ran = true; });
    EXPECT_EQ(ran, GetParam().runs);
}

// Scoring is closed by an earlier score, an engine check or help, and a reset does not open it
// again. The legal check leaves it open, and help still runs after the score.
INSTANTIATE_TEST_SUITE_P(
    Steps, TrainingStepTest,
    ::testing::Values(
        StepCase{"ScoreFirst", {}, Step::kScore, true},
        StepCase{"ScoreTwice", {Step::kScore}, Step::kScore, false},
        StepCase{"ScoreAfterReset", {Step::kScore, Step::kReset}, Step::kScore, false},
        StepCase{"ScoreAfterEngineCheck", {Step::kCheckWithEngine}, Step::kScore, false},
        StepCase{"ScoreAfterHelp", {Step::kHelp}, Step::kScore, false},
        StepCase{"ScoreAfterLegalCheck", {Step::kCheckLegal}, Step::kScore, true},
        StepCase{"HelpAfterScore", {Step::kScore}, Step::kHelp, true}),
    [](const auto& info) { return info.param.name; });

TEST(TrainingStepsTest, StepsNeitherNestNorRunOutsideATraining) {
    TrainingSteps steps;
    EXPECT_FALSE(steps.Run(Step::kCheckLegal, [] { return true; })) << "no training";
    steps.Start();
    // Starts as true, so the test also fails if the outer step is not run and the nested call is
    // never tried.
    bool inner = true;
    steps.Run(Step::kCheckLegal, [&] {
        inner = steps.Run(Step::kHelp, [] { return true; });
        return true;
    });
    EXPECT_FALSE(inner) << "a step arriving during another does not run";
    // The exception passes through Run to the caller. The guard must be released on that way out
    // too, or the next step would be refused as nested.
    EXPECT_THROW(steps.Run(Step::kCheckLegal, []() -> bool { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_TRUE(steps.Run(Step::kCheckLegal, [] { return true; })) << "the guard was restored";
    steps.Run(Step::kScore, [] { return true; });
    steps.End();
    steps.Start();
    EXPECT_FALSE(steps.IsScored()) << "a new training may score again";
    // The limit agrees with the merge, which leaves a one-ply line out: there is nothing to ask
    // about below two plies.
    EXPECT_FALSE(TrainingSteps::AsksToKeepLine(1)) << "a one-ply line finishes without asking";
    EXPECT_TRUE(TrainingSteps::AsksToKeepLine(2));
}

} // namespace
